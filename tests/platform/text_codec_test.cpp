/*
 * Converts between strings of one-byte codes and QString text in both directions, checking that
 * the 256 Latin-1 codes survive unchanged and that characters outside them are replaced.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include "tests/support/codes.h"

using testsupport::codesOf;

TEST(TextCodec, EveryCodeRoundTripsAsItsLatin1Character) {
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  const QString text = platform::toQString(all);
  // The size is settled first because at() must not be given an index past the end.
  ASSERT_EQ(text.size(), 256);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(text.at(code).unicode(), code);
  EXPECT_EQ(platform::toCodes(text), all);
}

TEST(TextCodec, SymbolCodesAreTheWindows1252Letters) {
  // 200..211 are È..Ó in Latin-1 and Windows-1252 alike; FNC1 (207) is Ï.
  EXPECT_EQ(platform::toQString("\xC8\xCF\xD3"), QString::fromUtf8("ÈÏÓ"));
  EXPECT_EQ(codesOf(platform::toCodes(QString::fromUtf8("ÈÏÓ"))), (std::vector<int>{200, 207, 211}));
}

TEST(TextCodec, CharactersBeyondLatin1BecomeOneQuestionMarkEach) {
  struct Case {
    QString text;
    std::string codes;
  };
  const Case cases[] = {
      {QString::fromUtf8("€"), "?"},            // U+20AC: no Latin-1 code
      {QString::fromUtf8("a\u0100b"), "a?b"},   // just past U+00FF
      {QString::fromUtf8("x😀y"), "x?y"},       // a surrogate pair is one character
      {QString(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::toCodes(c.text), c.codes) << c.text.toStdString();
}

TEST(TextCodec, NulCodesAreKept) {
  // The explicit length of 3 is needed: built from the literal alone, the string would end at the
  // NUL and hold just "a".
  const std::string codes("a\0b", 3);
  EXPECT_EQ(platform::toQString(codes).size(), 3);
  EXPECT_EQ(platform::toCodes(platform::toQString(codes)), codes);
}
