// Trains the New Year relay's section-time predictor and writes its weights as source.
//
// It simulates whole New Year relays with the game's own engine on the authored course
// (assets/data/{kukansuu,hyoukousa}/ekiden01): 20 teams of ten runners, each runner made by the
// game's runner creation (traits, aptitude) with his curve spread over the range grown runners
// reach, a random condition, fatigue and the odd injury, a random line-up per team and a
// weather class drawn from all five temperature and all five wind classes. Every runner who
// finishes his section gives one (inputs, section time) pair, the inputs built by the game's
// own ai_time_model_inputs. The 35-256-1 network is trained in plain C++ (mini-batch Adam on the
// squared error of y = (t - 3000) / 3000; C++ so that the tool shares the engine and the input
// code with the game and needs no other library) with every draw taken from the game's
// generator and a splitmix64 stream, both seeded, in one thread: the same seed, race count and
// epochs give the same file byte for byte. The last tenth of the races is held out and the
// mean absolute error on it is reported.
//
//   cmake --build build/test --target train_time_model
//   build/test/tools/train_time_model assets src/race/ai_time_weights.cpp [races] [epochs] [seed]
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/formulas.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "platform/test_mode.h"
#include "race/ai_time_model.h"
#include "race/course_files.h"
#include "race/race_desc.h"
#include "race/race_engine.h"
#include "race/race_state.h"
#include "season/univ_runner_creation.h"
#include "support/race_world.h"

namespace {

constexpr int field = 20;

struct sample {
  double x[ai_time_inputs];
  double t;  // seconds
};

// splitmix64: the trainer's own stream (shuffles and initial weights).
struct stream {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
};

// One simulated relay; appends a pair per runner who finished his section.
void simulate_race(std::vector<sample>& out) {
  if (test_steps_left() < 1000) test_push(script::idle(1000000));
  temperature_class = get_rand(4);
  wind_class = get_rand(4);
  for (int u = 0; u < field; ++u) {
    int order[10];
    for (int i = 0; i < 10; ++i) order[i] = i;
    for (int i = 9; i > 0; --i) std::swap(order[i], order[get_rand(i)]);
    for (int i = 0; i < 10; ++i) {
      const int slot = race_world_slot(u, i);
      univ_runner_create(slot);
      univ_runner& r = univ_runner_table[slot];
      // The curve of a grown runner: aptitude code 1460-1690, base power 900 faster to 1800
      // slower than the reference curve of his code.
      const int b = 1460 + get_rand(230);
      r.aptitude_distance = b * 0.0001 + 0.00000005;
      r.base_power = (limit_curve(b, standard_karijougen) + get_rand(2700) - 900) * 1e-9 + 1e-13;
      r.condition = 30 + get_rand(70);
      r.fatigue = get_rand(99) < 50 ? 0 : get_rand(70);
      r.injury = get_rand(99) < 3 ? 1 : 0;
      for (int y = 0; y < 4; ++y) r.ekiden01_section[y] = -1;
      r.ekiden01_section[r.grade - 1] = order[i];
    }
  }
  const race_desc& d = ekiden01_desc();
  race_start_reset(d);
  race_call_setup(d);
  race_orders_clear();
  race_order_draws(d);
  for (int s = 0; s < kukansuu; ++s) race_run_section(d, s);
  for (int u = 0; u < field; ++u)
    for (int i = 0; i < 10; ++i) {
      const univ_runner& r = univ_runner_table[race_world_slot(u, i)];
      const int s = r.ekiden01_section[r.grade - 1];
      const double t = r.ekiden01_run_time[r.grade - 1];
      if (!(t > 1000 && t < 20000)) continue;
      sample e;
      ai_time_model_inputs(r, s, e.x);
      e.t = t;
      out.push_back(e);
    }
}

struct network {
  std::vector<double> w1 = std::vector<double>(ai_time_hidden * ai_time_inputs), b1 = std::vector<double>(ai_time_hidden),
                      w2 = std::vector<double>(ai_time_hidden);
  double b2 = 0;
};

double target(double t) { return (t - 3000.0) / 3000.0; }

// Mean absolute error in seconds, through the game's own predictor after loading n.
double held_out_error(const network& n, const std::vector<sample>& data, size_t from, double* mean_time) {
  int i = 0;
  for (auto& unit : ai_time_w1)
    for (double& w : unit) w = n.w1[i++];
  for (int u = 0; u < ai_time_hidden; ++u) ai_time_w2[u] = n.w2[u], ai_time_b1[u] = n.b1[u];
  ai_time_b2 = n.b2;
  double err = 0, sum = 0;
  for (size_t k = from; k < data.size(); ++k) {
    const double p = 3000.0 * ai_time_model_output(data[k].x) + 3000.0;
    err += std::fabs(p - data[k].t);
    sum += data[k].t;
  }
  const double count = static_cast<double>(data.size() - from);
  if (mean_time) *mean_time = sum / count;
  return err / count;
}

void train(network& n, const std::vector<sample>& data, size_t train_count, int epochs, stream& rng) {
  const int H = ai_time_hidden, I = ai_time_inputs;
  const double bound = std::sqrt(6.0 / I);
  for (double& w : n.w1) w = (2 * rng.uniform() - 1) * bound * 0.5;
  for (double& w : n.w2) w = (2 * rng.uniform() - 1) * std::sqrt(6.0 / H) * 0.1;
  for (double& b : n.b1) b = 0.01;
  double mean = 0;
  for (size_t k = 0; k < train_count; ++k) mean += target(data[k].t);
  n.b2 = mean / train_count;

  // Adam over the parameters laid out as w1, b1, w2, b2.
  const size_t P = n.w1.size() + H + H + 1;
  std::vector<double> m(P), v(P), g(P);
  const double beta1 = 0.9, beta2 = 0.999, eps = 1e-8;
  long step = 0;
  std::vector<size_t> order(train_count);
  for (size_t k = 0; k < train_count; ++k) order[k] = k;
  const int batch = 128;
  std::vector<double> s(H), h(H);
  for (int epoch = 0; epoch < epochs; ++epoch) {
    const double lr = 2e-3 * std::pow(0.1, epoch / static_cast<double>(epochs));
    for (size_t k = train_count - 1; k > 0; --k) std::swap(order[k], order[rng.next() % (k + 1)]);
    for (size_t start = 0; start + batch <= train_count; start += batch) {
      std::fill(g.begin(), g.end(), 0.0);
      double* gw1 = g.data();
      double* gb1 = gw1 + n.w1.size();
      double* gw2 = gb1 + H;
      double& gb2 = gw2[H];
      for (int b = 0; b < batch; ++b) {
        const sample& e = data[order[start + b]];
        double y = n.b2;
        for (int u = 0; u < H; ++u) {
          double a = 0;
          for (int k = 0; k < I; ++k) a += e.x[k] * n.w1[u * I + k];
          a += n.b1[u];
          s[u] = a;
          h[u] = a > 0 ? a : 0;
          y += n.w2[u] * h[u];
        }
        const double dy = 2.0 * (y - target(e.t)) / batch;
        gb2 += dy;
        for (int u = 0; u < H; ++u) {
          gw2[u] += dy * h[u];
          if (s[u] <= 0) continue;
          const double ds = dy * n.w2[u];
          gb1[u] += ds;
          for (int k = 0; k < I; ++k) gw1[u * I + k] += ds * e.x[k];
        }
      }
      ++step;
      const double c1 = 1 - std::pow(beta1, step), c2 = 1 - std::pow(beta2, step);
      auto update = [&](double& p, size_t j) {
        m[j] = beta1 * m[j] + (1 - beta1) * g[j];
        v[j] = beta2 * v[j] + (1 - beta2) * g[j] * g[j];
        p -= lr * (m[j] / c1) / (std::sqrt(v[j] / c2) + eps);
      };
      size_t j = 0;
      for (double& p : n.w1) update(p, j++);
      for (double& p : n.b1) update(p, j++);
      for (double& p : n.w2) update(p, j++);
      update(n.b2, j++);
    }
    double mean_time = 0;
    const double mae = held_out_error(n, data, train_count, &mean_time);
    std::fprintf(stderr, "epoch %d: held-out mean absolute error %.1f s (mean section time %.0f s)\n", epoch + 1, mae,
                 mean_time);
  }
}

bool write_source(const network& n, const char* path, const std::string& note) {
  FILE* f = std::fopen(path, "w");
  if (!f) return false;
  std::fprintf(f, "// Generated by tools/time_model/train_time_model.cpp; do not edit.\n// %s\n", note.c_str());
  std::fprintf(f, "#include \"race/ai_time_model.h\"\n\n");
  std::fprintf(f, "const double ai_time_trained_weights[ai_time_weight_run] = {\n");
  auto row = [&](const double* p, int count) {
    for (int i = 0; i < count; ++i) std::fprintf(f, "%s%.17g,%s", i % 4 == 0 ? "    " : " ", p[i], i % 4 == 3 || i == count - 1 ? "\n" : "");
  };
  row(n.w1.data(), static_cast<int>(n.w1.size()));
  row(n.w2.data(), ai_time_hidden);
  std::fprintf(f, "};\n\nconst double ai_time_trained_b1[ai_time_hidden] = {\n");
  row(n.b1.data(), ai_time_hidden);
  std::fprintf(f, "};\n\nconst double ai_time_trained_b2 = %.17g;\n", n.b2);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ASSETS_DIR OUT.cpp [races=1000] [epochs=20] [seed=2026]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path assets = fs::absolute(argv[1]);
  const fs::path out = fs::absolute(argv[2]);
  const int races = argc > 3 ? std::atoi(argv[3]) : 1000;
  const int epochs = argc > 4 ? std::atoi(argv[4]) : 20;
  const uint32_t seed = argc > 5 ? static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 10)) : 2026;
  if (races < 10 || epochs < 1) return 2;

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform_config cfg;
  cfg.test_mode = true;
  cfg.hidden = true;
  if (platform_init(cfg) != 0) {
    std::fprintf(stderr, "no drawing context\n");
    return 1;
  }
  const fs::path work = fs::temp_directory_path() / ("pyd_train_time_model_" + std::to_string(::getpid()));
  fs::create_directories(work / "data/kukansuu");
  fs::create_directories(work / "data/hyoukousa");
  const auto rec = fs::copy_options::recursive;
  fs::copy(assets / "data/kukansuu/ekiden01", work / "data/kukansuu/ekiden01", rec);
  fs::copy(assets / "data/hyoukousa/ekiden01", work / "data/hyoukousa/ekiden01", rec);
  fs::current_path(work);
  race_world_setup(field);
  std::string message;
  if (!course_load("ekiden01", &message)) {
    std::fprintf(stderr, "course: %s\n", message.c_str());
    return 1;
  }

  seed_rand(seed);
  std::vector<sample> data;
  const int train_races = races - races / 10;
  size_t train_count = 0;
  for (int i = 0; i < races; ++i) {
    simulate_race(data);
    if (i + 1 == train_races) train_count = data.size();
  }
  std::fprintf(stderr, "%zu pairs, %zu for training\n", data.size(), train_count);

  stream rng{seed * 0x100000001ull + 7};
  network n;
  train(n, data, train_count, epochs, rng);
  double mean_time = 0;
  const double mae = held_out_error(n, data, train_count, &mean_time);
  char note[200];
  std::snprintf(note, sizeof note, "%d races (%d held out), %d epochs, seed %u: held-out mean absolute error %.1f s",
                races, races - train_races, epochs, seed, mae);
  std::printf("%s\n", note);
  fs::current_path(assets);
  fs::remove_all(work);
  platform_end();
  return write_source(n, out.string().c_str(), note) ? 0 : 1;
}
