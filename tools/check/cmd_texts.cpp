// zarbolt-check texts LANGUAGE: every key the language's table holds, sorted
// by key, one "key<TAB>text" a line, with line breaks written \n, tabs \t and
// backslashes \\ (the escapes of the texts files).
#include <iostream>

#include "check_command.hpp"
#include "localization/text_file_format.hpp"
#include "localization/translation_table.hpp"

namespace {
const char* kUsage = "texts LANGUAGE";

int textsCommand(const std::vector<std::string>& args) {
  CommandLine line = parseCommandLine(args, {});
  expectPositionals(line, 1, kUsage);
  const std::string& language = line.positional[0];
  // find, not [], so asking for an unknown language adds nothing to the table.
  const TranslationTable& table = translationTable();
  auto texts = table.find(language);
  if (texts == table.end()) throw UsageError("unknown language \"" + language + "\"");
  for (const auto& [key, text] : texts->second) std::cout << key << '\t' << escapeText(text) << '\n';
  return 0;
}

CommandRegistrar registrar({"texts", kUsage, textsCommand});
}  // namespace
