// Bounds-checked little-endian reading of a byte buffer, shared by the model and motion readers.
// Every read checks the bytes left first; running out, or a value the caller refuses, throws
// byte_reader::failure with the offset, so a reader never looks past the end of its buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "core/binfile.h"

class byte_reader {
 public:
  struct failure : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  byte_reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t offset() const { return pos_; }
  size_t left() const { return size_ - pos_; }
  bool at_end() const { return pos_ == size_; }

  [[noreturn]] void fail(const std::string& what) const {
    throw failure(what + " (at byte " + std::to_string(pos_) + ")");
  }
  void need(size_t n, const char* what) const {
    if (n > left()) fail(std::string("file ends inside ") + what);
  }
  const uint8_t* take(size_t n, const char* what) {
    need(n, what);
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  void skip(size_t n, const char* what) { take(n, what); }

  template <typename T>
  T get(const char* what) {
    T v;
    std::memcpy(&v, take(sizeof v, what), sizeof v);
    return v;
  }
  uint8_t u8(const char* what) { return get<uint8_t>(what); }
  uint16_t u16(const char* what) { return get<uint16_t>(what); }
  int32_t i32(const char* what) { return get<int32_t>(what); }
  uint32_t u32(const char* what) { return get<uint32_t>(what); }
  float f32(const char* what) { return get<float>(what); }
  glm::vec2 vec2(const char* what) { return {f32(what), f32(what)}; }
  glm::vec3 vec3(const char* what) {
    float x = f32(what), y = f32(what), z = f32(what);
    return {x, y, z};
  }
  glm::vec4 vec4(const char* what) {
    float x = f32(what), y = f32(what), z = f32(what), w = f32(what);
    return {x, y, z, w};
  }

  // A count of elements that take at least min_element_bytes each: refused when negative or
  // when the elements could not fit in the bytes left.
  size_t count(int64_t n, size_t min_element_bytes, const char* what) const {
    if (n < 0) fail(std::string("negative count of ") + what);
    if (min_element_bytes > 0 && static_cast<uint64_t>(n) > left() / min_element_bytes)
      fail("file ends before the " + std::to_string(n) + " " + what);
    return static_cast<size_t>(n);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Runs `parse` (which takes a byte_reader) over a whole buffer of at most max_size bytes; a
// failure becomes a message in `error`.
template <typename Parse>
bool parse_bytes(const uint8_t* data, size_t size, size_t max_size, Parse&& parse, std::string* error) {
  try {
    if (size > max_size) throw byte_reader::failure("file is too large");
    byte_reader in(data, size);
    parse(in);
    return true;
  } catch (const byte_reader::failure& e) {
    if (error) *error = e.what();
  } catch (const std::bad_alloc&) {
    if (error) *error = "file is too large for memory";
  }
  return false;
}

// Reads a whole file of at most max_size bytes and hands its bytes to `read` (data, size,
// error); messages name the file.
template <typename Read>
bool load_bytes_file(const std::string& path, size_t max_size, Read&& read, std::string* error) {
  std::string why;
  auto bytes = read_whole_file(path, max_size, &why);
  if (bytes && read(bytes->data(), bytes->size(), &why)) return true;
  if (error) *error = bytes ? path + ": " + why : why;
  return false;
}
