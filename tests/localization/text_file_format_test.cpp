// The texts file format: escapes, comments, and the mistakes that stop the build.
#include <gtest/gtest.h>

#include "localization/text_file_format.hpp"

namespace {

// The file opens with a UTF-8 byte order mark and ends one line with CRLF; the expected entries
// show that the mark, the comment line, the blank line and the carriage return are all dropped,
// while spaces at both ends of a text are kept.
TEST(TextFileFormat, ReadsEntriesInFileOrder) {
  const std::string file =
      "\xEF\xBB\xBF# a comment\n"
      "\n"
      "b\tline one\\nline two\r\n"
      "a\ttab\\there, backslash \\\\n stays\n"
      "empty\t\n"
      "spaces\t  kept at both ends \n"
      "last\tno newline at the end";
  // In the file, "\\\\n" is an escaped backslash followed by a plain n, so it reads back as a
  // backslash and an n, not as a newline.
  const TextEntries expected = {{"b", "line one\nline two"},
                                {"a", "tab\there, backslash \\n stays"},
                                {"empty", ""},
                                {"spaces", "  kept at both ends "},
                                {"last", "no newline at the end"}};
  EXPECT_EQ(parseTextFile(file, "t.txt"), expected);
}

TEST(TextFileFormat, RejectsMalformedLinesWithTheirLineNumber) {
  const std::pair<std::string, std::string> cases[] = {
      {"ok\tfine\nno tab here\n", "t.txt:2: no tab"},
      {"\tno key\n", "t.txt:1: empty key"},
      {"a\tone\n# c\na\ttwo\n", "t.txt:3: key \"a\" given twice"},
      {"a\tbad \\q escape\n", "t.txt:1: unknown escape \\q"},
      {"a\tends with \\", "t.txt:1: a lone backslash"},
      {"a\traw\ttab\n", "t.txt:1: a tab inside a text"},
      {"a key\ttext\n", "t.txt:1: a key holds no space"},
      {"a\tbroken \xC3(\n", "t.txt:1: not valid UTF-8"},
  };
  for (const auto& [file, message] : cases) {
    try {
      parseTextFile(file, "t.txt");
      ADD_FAILURE() << "accepted: " << file;
    } catch (const TextFileError& error) {
      // rfind at position 0 checks that the message is a prefix of what(), so the error may carry
      // more detail after it.
      EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
    }
  }
}

TEST(TextFileFormat, EscapeIsTheInverseOfReading) {
  // Only the backslash, the newline and the tab are escaped; quotes and multibyte characters pass
  // through unchanged.
  const std::string text = "a\\b\nc\td \"é\" 汉字";
  EXPECT_EQ(escapeText(text), "a\\\\b\\nc\\td \"é\" 汉字");
  EXPECT_EQ(parseTextFile("k\t" + escapeText(text), "t.txt").at(0).second, text);
}

TEST(TextFileFormat, Utf8Validation) {
  EXPECT_TRUE(isValidUtf8("plain, é, Ж, 汉, 🙂"));
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(isValidUtf8("\xE6\xB1"));          // cut short
  EXPECT_FALSE(isValidUtf8("\xFF"));
}

}  // namespace
