/*
 * Starts C# programs as child processes and converts records to and from the line-based text they
 * exchange with the tests. FieldLines renders each member through ValueText, and ParseFieldLines
 * splits such text again without decoding the values, so two sides are compared as strings. The
 * Mono command and the folders are fixed by compile definitions; without QR_MONO, RunMono only
 * returns -1. File helpers report no errors, so a missing file reads as empty and the caller has
 * to check.
 */
#include "InteropSupport.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <type_traits>
#include <variant>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace qr::interop {

std::string MonoMissingReason() {
#ifdef QR_MONO_MISSING
  return QR_MONO_MISSING;
#else
  return {};
#endif
}

int RunMono(const std::filesystem::path& program, const std::vector<std::string>& args) {
#ifdef QR_MONO
  std::vector<std::string> argv = {QR_MONO, program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  // These pointers lead into the strings of argv, so argv must not change from here until the
  // spawn. The list has to end with a null pointer.
  std::vector<char*> raw;
  for (std::string& a : argv)
    raw.push_back(a.data());
  raw.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so QR_MONO must be a path to the program. It returns an
  // error number on failure and 0 on success.
  if (posix_spawn(&pid, QR_MONO, nullptr, nullptr, raw.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A program ended by a signal has no exit code and also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
  (void)program;
  (void)args;
  return -1;
#endif
}

std::filesystem::path MonoDir() {
  return QR_INTEROP_MONO_DIR;
}

std::filesystem::path FreshWorkDir(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(QR_INTEROP_WORK_DIR) / name;
  // Deletes whatever an earlier run left under this name, so two tests must not share one.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

namespace {

std::string Hex(const std::string& s) {
  std::string out;
  char buf[3];
  // Unsigned matters: a signed 0xc3 would be widened to a negative int and print as ffffffc3, not
  // c3.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

template <class T>
std::string Join(const std::vector<T>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    if constexpr (std::is_same_v<T, bool>) {
      out += values[i] ? '1' : '0';
    } else {
      out += std::to_string(values[i]);
    }
  }
  return out + "]";
}

// Null and empty stay distinct: a null string is "null", an empty one "utf8:". Strings are written
// in hex so that '=' or a newline inside them cannot break the line format. A list shows items,
// capacity and version, as in "[4,2]/4/2".
std::string ValueText(const NrbfValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int32_t>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, float>) {
          std::ostringstream s;
          s << v;
          return s.str();
        } else if constexpr (std::is_same_v<T, NrbfString>) {
          return v ? "utf8:" + Hex(*v) : "null";
        } else if constexpr (std::is_same_v<T, NrbfList>) {
          return v ? Join(v->items) + "/" + std::to_string(v->capacity) + "/" +
                         std::to_string(v->version)
                   : "null";
        } else {
          return v ? Join(*v) : "null";
        }
      },
      value);
}

}  // namespace

std::string FieldLines(const NrbfRecord& record) {
  std::string out;
  for (const NrbfMember& m : record.Members())
    out += m.name.Str() + "=" + ValueText(m.value) + "\n";
  return out;
}

std::map<std::string, std::string> ReadSpec(const std::filesystem::path& file) {
  std::ifstream in(file);
  return ParseFieldLines(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::map<std::string, std::string> ParseFieldLines(const std::string& text) {
  std::map<std::string, std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Splits at the first '=', so a value may contain more of them. Lines without one are dropped,
    // and a repeated name keeps its last value.
    const auto eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

}  // namespace qr::interop
