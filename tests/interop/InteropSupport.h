#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/serialization/NrbfRecord.h"

// Running the C# interop programs under Mono, and the text (see csharp/FieldLines.cs) that
// describes a record's values to them and back.
namespace qr::interop {

// Empty when mcs and mono were found at configure time; otherwise why the suite cannot run.
[[nodiscard]] std::string MonoMissingReason();

// Runs `mono <program> <args...>` with no shell; the exit code, or -1 when it could not start.
[[nodiscard]] int RunMono(const std::filesystem::path& program,
                          const std::vector<std::string>& args);

// The programs and record libraries CMake compiled: writer/, reader/ and variant/ folders.
[[nodiscard]] std::filesystem::path MonoDir();

// A fresh, empty folder for one test's files.
[[nodiscard]] std::filesystem::path FreshWorkDir(const std::string& name);

// One "name=value" line per member, in member order.
[[nodiscard]] std::string FieldLines(const NrbfRecord& record);
// Field lines as name -> value.
[[nodiscard]] std::map<std::string, std::string> ParseFieldLines(const std::string& text);
// The lines of a FieldLines file as name -> value.
[[nodiscard]] std::map<std::string, std::string> ReadSpec(const std::filesystem::path& file);

[[nodiscard]] std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace qr::interop
