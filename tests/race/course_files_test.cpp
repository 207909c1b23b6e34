#include "core/binfile.h"
#include "race/course_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/file_writer.h"
#include "race/race_state.h"
#include "support/work_dir.h"

namespace {

class CourseFiles : public ::testing::Test {
 protected:
  scoped_work_dir dir{{"data/kukansuu/ekiden01", "data/hyoukousa/ekiden01"}};
  std::string message;

  void sections(const std::string& text) { write_bytes("data/kukansuu/ekiden01/kukansuu.txt", text); }
  void profile(int n, const std::string& text) {
    char path[64];
    std::snprintf(path, sizeof path, "data/hyoukousa/ekiden01/%02d.txt", n);
    write_bytes(path, text);
  }
  std::string echo(int n) {
    char path[64];
    std::snprintf(path, sizeof path, "data/hyoukousa/ekiden01/test%02d.txt", n);
    return read_bytes(path);
  }
  static std::string lines(int n, const std::string& line) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line;
    return s;
  }
};

TEST_F(CourseFiles, SectionCountIsTheLastNumberCutTo20) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"10\n", 10}, {"25", 20}, {"3\n7\n", 7}, {" 2 \r\n", 2}};
  for (const auto& c : cases) {
    sections(c.text);
    for (int n = 1; n <= 20; ++n) profile(n, "0\n");
    kukansuu = -5;
    ASSERT_TRUE(course_load("ekiden01", &message)) << c.text;
    EXPECT_EQ(kukansuu, c.expected) << c.text;
  }
  // A file without a number leaves the count as it was.
  sections("abc\n");
  kukansuu = 4;
  EXPECT_TRUE(course_load("ekiden01", &message));
  EXPECT_EQ(kukansuu, 4);
}

TEST_F(CourseFiles, SectionLengthIsTheNumberOfLineEnds) {
  sections("3\n");
  profile(1, lines(213, "0.01\n"));
  profile(2, lines(212, "0.01\n") + "-0.02");
  profile(3, lines(350, "0\n"));
  ASSERT_TRUE(course_load("ekiden01", &message));
  EXPECT_EQ(kukan_len[0], 213);
  EXPECT_EQ(kukan_len[1], 212);
  EXPECT_EQ(course_profile[1][212], -0.02);  // stored, though outside the section
  EXPECT_EQ(kukan_len[2], 300);
}

TEST_F(CourseFiles, TokensKeepDigitsSignsAndStops) {
  sections("1\n");
  course_profile[0][4] = 0.007;
  profile(1, "-0.012\n 0.01 m\n0.001,0.002\n0.0125\n\n");
  ASSERT_TRUE(course_load("ekiden01", &message));
  EXPECT_EQ(kukan_len[0], 5);
  EXPECT_EQ(course_profile[0][0], -0.012);
  EXPECT_EQ(course_profile[0][1], 0.01);
  EXPECT_EQ(course_profile[0][2], 0.002);  // the last value of a line stays
  EXPECT_EQ(course_profile[0][3], 0.0125);
  EXPECT_EQ(course_profile[0][4], 0.007);  // an empty line keeps the earlier gradient
  EXPECT_EQ(echo(1),
            "kukanbangou=0 gyousuu=0 -0.0120000000\n"
            "kukanbangou=0 gyousuu=1 0.0100000000\n"
            "kukanbangou=0 gyousuu=2 0.0010000000,kukanbangou=0 gyousuu=2 0.0020000000\n"
            "kukanbangou=0 gyousuu=3 0.0125000000\n"
            "\n");
}

TEST_F(CourseFiles, FailuresNameTheirFile) {
  EXPECT_FALSE(course_load("ekiden01", &message));
  EXPECT_EQ(message, "kukansuu.txtの読み込みに失敗");

  sections("10\n");
  profile(1, "0\n");
  profile(2, "0\n");
  EXPECT_FALSE(course_load("ekiden01", &message));
  EXPECT_EQ(message, "/hyoukousa/ekiden01/03.txtの読み込みに失敗");
  EXPECT_FALSE(echo(1).empty());
  EXPECT_FALSE(echo(2).empty());

  // A climb on which a runner would stand still is refused like a bad file.
  sections("1\n");
  profile(1, "0.01\n0.23\n");
  EXPECT_FALSE(course_load("ekiden01", &message));
  EXPECT_EQ(message, "/hyoukousa/ekiden01/01.txtの読み込みに失敗");
  EXPECT_TRUE(course_gradient_runnable(0.227));
  EXPECT_FALSE(course_gradient_runnable(0.2273));
}

// Each reader names the files as its players see them: the university races, the high-school
// race days and the high-school entry steps.
TEST_F(CourseFiles, EachReaderHasItsOwnTexts) {
  struct text_case {
    const course_failure_texts& texts;
    const char* count;
    const char* profile;
  };
  const text_case cases[] = {
      {univ_course_texts, "kukansuu.txtの読み込みに失敗", "/hyoukousa/ekiden01/02.txtの読み込みに失敗"},
      {koukou_race_course_texts, "/kukansuu/ekiden01/kukansuu.txtの読み込みに失敗",
       "/hyoukousa/ekiden01/02.txtの読み込みに失敗"},
      {koukou_entry_course_texts, "ekiden01/kukansuu.txtの読み込みに失敗", "/hyoukousa/ekiden01/02.txtの読み込みに失敗"},
  };
  for (const text_case& c : cases) {
    std::filesystem::remove("data/kukansuu/ekiden01/kukansuu.txt");
    EXPECT_FALSE(course_load("ekiden01", &message, c.texts));
    EXPECT_EQ(message, c.count);
    sections("2\n");
    profile(1, "0\n");
    std::filesystem::remove("data/hyoukousa/ekiden01/02.txt");
    EXPECT_FALSE(course_load("ekiden01", &message, c.texts));
    EXPECT_EQ(message, c.profile);
  }
}

// An echo file that cannot be written (a folder stands in its place) does not stop the course:
// the background writer reports it, like any failed write of the game.
TEST_F(CourseFiles, AnEchoThatCannotBeWrittenIsReportedByTheWriter) {
  sections("1\n");
  profile(1, "0\n");
  std::filesystem::create_directory("data/hyoukousa/ekiden01/test01.txt");
  EXPECT_TRUE(course_load("ekiden01", &message));
  EXPECT_FALSE(wait_for_all_files());
  ASSERT_TRUE(writer_failure());
  EXPECT_EQ(writer_failure()->path, "data/hyoukousa/ekiden01/test01.txt");
  writer_give_up();
}

// A course of no section (a count of 0, or below) is refused with the count file's text before
// any profile is read: a race over it would have no time and no winner.
TEST_F(CourseFiles, ACourseOfNoSectionIsRefused) {
  for (const char* text : {"0\n", "-3\n", "5\n0\n"}) {
    sections(text);
    EXPECT_FALSE(course_load("ekiden01", &message)) << text;
    EXPECT_EQ(message, "kukansuu.txtの読み込みに失敗") << text;
    EXPECT_FALSE(file_exists("data/hyoukousa/ekiden01/test01.txt")) << text;
  }
  sections("1\n");
  profile(1, "0\n");
  EXPECT_TRUE(course_load("ekiden01", &message));
}

}  // namespace
