// Lengths with units, and what they become in pixels and printer dots.

#include "drawing/units.h"

#include <gtest/gtest.h>

#include "drawing/label_sizes.h"

namespace {

// The two flags say whether the x unit (modules) is taken and whether zero is; the three numbers
// are the largest pixels, millimetres and modules. The bad rows step just past each limit: 10001,
// 1001mm and 10001x.
constexpr drawing::LengthRule kRule{"--height", true, false, 10000, 1000, 10000};
// With modules refused, "2x" counts as an unknown unit, and the message leaves x out of its list
// and gives 0.5mm as the example instead of 10x.
constexpr drawing::LengthRule kNoModules{"--module", false, false, 100, 10, 0};
constexpr drawing::LengthRule kZeroAllowed{"--quiet", true, true, 1000, 100, 100};

TEST(Units, GoodLengths) {
  struct Row {
    const char* text;
    double value;
    drawing::Unit unit;
    double mm;  // 0 for pixels and modules
  };
  // Millimetres follow from an inch of 25.4: 1.25in is 1.25 x 25.4 = 31.75, and 72pt is one inch,
  // so 25.4. The 1000mm row sits on kRule's limit and passes, so the limit itself is allowed.
  const Row rows[] = {
      {"60", 60, drawing::Unit::Pixel, 0},         {"60px", 60, drawing::Unit::Pixel, 0},
      {"31.75mm", 31.75, drawing::Unit::Millimetre, 31.75}, {"0.5mm", 0.5, drawing::Unit::Millimetre, 0.5},
      {".5mm", 0.5, drawing::Unit::Millimetre, 0.5}, {"1.25in", 1.25, drawing::Unit::Inch, 31.75},
      {"72pt", 72, drawing::Unit::Point, 25.4},     {"10x", 10, drawing::Unit::Module, 0},
      {"1000mm", 1000, drawing::Unit::Millimetre, 1000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    drawing::Length length;
    EXPECT_EQ(drawing::parseLength(row.text, kRule, length), "");
    EXPECT_DOUBLE_EQ(length.value, row.value);
    EXPECT_EQ(length.unit, row.unit);
    // Pixels need a resolution and modules a module width before they have a length in
    // millimetres, so their rows carry 0 and skip the conversion.
    if (row.mm > 0) {
      EXPECT_NEAR(drawing::toMm(length), row.mm, 1e-9);
    }
  }
  drawing::Length zero;
  // Zero passes both bare and with a unit under this rule, while kRule refuses the same two texts
  // with different messages.
  EXPECT_EQ(drawing::parseLength("0", kZeroAllowed, zero), "");
  EXPECT_EQ(drawing::parseLength("0mm", kZeroAllowed, zero), "");
}

// parseLength reports through its return value: an empty string means the length was taken, and
// other text is the complete message for the user. The messages are compared word for word, so a
// change of wording has to be made here too.
TEST(Units, BadLengthsAreUsageErrors) {
  struct Row {
    const char* text;
    // A reference, so a row has to name a rule that outlives the table; the three constants above
    // do.
    const drawing::LengthRule& rule;
    std::string error;
  };
  // The unit is known; the number is what is not taken.
  const auto notANumber = [](const std::string& text) {
    return "--height: the number in \"" + text + "\" is not accepted; write digits with at most one decimal point, as in 0.5mm";
  };
  // Text without a unit is judged as pixels, so "1e308" gets the pixel message but "1e308x" the
  // one about the number. Units are matched exactly: capitals or a space before mm make them
  // unknown. A minus sign is read and then refused as not above zero, but a plus sign or an
  // exponent is not accepted as a number at all. The limit is compared in millimetres whatever the
  // unit: 40in is 1016 mm, over 1000.
  const Row rows[] = {
      {"", kRule, "--height takes a whole number of pixels from 1 to 10000, not \"\""},
      {"0", kRule, "--height takes a whole number of pixels from 1 to 10000, not \"0\""},
      {"-5", kRule, "--height takes a whole number of pixels from 1 to 10000, not \"-5\""},
      {"2.5", kRule, "--height takes a whole number of pixels from 1 to 10000, not \"2.5\""},
      {"10001", kRule, "--height takes a whole number of pixels from 1 to 10000, not \"10001\""},
      {"99999999999999999999", kRule,
       "--height takes a whole number of pixels from 1 to 10000, not \"99999999999999999999\""},
      {"12cm", kRule, "--height: unknown unit in \"12cm\"; write px, mm, in, pt or x (modules), e.g. --height 10x"},
      {"12MM", kRule, "--height: unknown unit in \"12MM\"; write px, mm, in, pt or x (modules), e.g. --height 10x"},
      {"12 mm", kRule, "--height: unknown unit in \"12 mm\"; write px, mm, in, pt or x (modules), e.g. --height 10x"},
      {"mm", kRule, "--height: \"mm\" is not a length"},
      {"1.2.3mm", kRule, notANumber("1.2.3mm")},
      {"+3mm", kRule, notANumber("+3mm")},
      {"1e3mm", kRule, notANumber("1e3mm")},
      {"0mm", kRule, "--height must be more than zero, not \"0mm\""},
      {"-1mm", kRule, "--height must be more than zero, not \"-1mm\""},
      {"-1x", kZeroAllowed, "--quiet must be more than zero or zero, not \"-1x\""},
      {"2.5px", kRule, "--height: pixels are whole, not \"2.5px\""},
      {"1.5x", kRule, "--height: modules are whole, not \"1.5x\""},
      {"20000px", kRule, "--height takes a whole number of pixels from 1 to 10000, not \"20000px\""},
      {"10001x", kRule, "--height is at most 10000 modules, not \"10001x\""},
      {"1001mm", kRule, "--height is at most 1000 mm, not \"1001mm\""},
      {"40in", kRule, "--height is at most 1000 mm, not \"40in\""},
      {"1e308mm", kRule, notANumber("1e308mm")},
      {"1e308", kRule, "--height takes a whole number of pixels from 1 to 10000, not \"1e308\""},
      {"1e308x", kRule, notANumber("1e308x")},
      {"99999999999999999999999999mm", kRule, "--height is at most 1000 mm, not \"99999999999999999999999999mm\""},
      {"2x", kNoModules, "--module: unknown unit in \"2x\"; write px, mm, in, pt, e.g. --module 0.5mm"},
      {"11mm", kNoModules, "--module is at most 10 mm, not \"11mm\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    drawing::Length length;
    EXPECT_EQ(drawing::parseLength(row.text, row.rule, length), row.error);
  }
}

// At most three decimals are written, and zeros at the end are dropped along with a bare point: 2
// stays "2", and 0.16933, which is two pixels at 300 dpi, becomes "0.169".
TEST(Units, MillimetresAsWritten) {
  EXPECT_EQ(drawing::formatMm(0.508), "0.508");
  EXPECT_EQ(drawing::formatMm(31.75), "31.75");
  EXPECT_EQ(drawing::formatMm(2), "2");
  EXPECT_EQ(drawing::formatMm(0.16933), "0.169");
}

using drawing::Length;
using drawing::Medium;
using drawing::Unit;

// Builds a request from the fields a row cares about. An argument left at nullopt stays unset in
// the request, which is how the rows ask resolveSizes for its defaults. Note that dpi and the
// logistic flag come before the quiet zone.
drawing::SizeRequest request(std::optional<Length> module, std::optional<Length> height = std::nullopt,
                         std::optional<int> dpi = std::nullopt, bool logistic = false,
                         std::optional<Length> quiet = std::nullopt) {
  drawing::SizeRequest r;
  r.module = module;
  r.height = height;
  r.dpi = dpi;
  r.gs1Logistic = logistic;
  r.quiet = quiet;
  return r;
}

// Checks the whole path from a request to pixels: the resolution is settled first, then lengths
// are turned into whole pixels at it. An unset quiet zone is ten modules of the rounded width, so
// 0.5 mm at 300 dpi is 5.9, drawn as 6, with a quiet zone of 60.
TEST(Sizes, WholePixelsAtTheResolution) {
  struct Row {
    const char* name;
    drawing::SizeRequest request;
    Medium medium;
    int dpi;
    int module;
    int height;
    int quiet;
    std::size_t notices;
  };
  // Pixels are mm x dpi / 25.4, rounded to the nearest: 15 mm at 300 dpi is 177.2, so 177. ZPL
  // rows count whole dots per millimetre instead: 31.75 mm at 203 dpi is 31.75 x 8 = 254. In the
  // row with X too small, 0.3 mm is 3.54 pixels, drawn as 4: one notice for rounding up by 13%,
  // another because 0.339 mm is still under 0.495. In the last logistic row 2 mm rounds by under
  // 2%, so its three notices concern X, the height and the quiet zone.
  const Row rows[] = {
      // Pixels stay pixels whatever the dpi; alone they keep 96 dpi.
      {"the image defaults", request(std::nullopt), Medium::Image, 96, 2, 60, 20, 0},
      {"pixels", request(Length{3, Unit::Pixel}, Length{40, Unit::Pixel}), Medium::Image, 96, 3, 40, 30, 0},
      {"pixels at 600 dpi", request(Length{3, Unit::Pixel}, std::nullopt, 600), Medium::Image, 600, 3, 60, 30, 0},
      {"mm at the default 300", request(Length{0.5, Unit::Millimetre}, Length{15, Unit::Millimetre}), Medium::Image,
       300, 6, 177, 60, 0},
      {"height in modules", request(Length{4, Unit::Pixel}, Length{50, Unit::Module}), Medium::Image, 96, 4, 200, 40,
       0},
      {"quiet in mm", request(std::nullopt, std::nullopt, std::nullopt, false, Length{5, Unit::Millimetre}),
       Medium::Image, 300, 2, 60, 59, 0},
      {"X rounded by more than 5%", request(Length{0.1, Unit::Millimetre}), Medium::Image, 300, 1, 60, 10, 1},
      {"X that rounds to nothing is a pixel", request(Length{0.01, Unit::Millimetre}), Medium::Image, 300, 1, 60,
       10, 1},
      {"print default", request(std::nullopt), Medium::Print, 300, 6, 177, 60, 0},
      {"GS1 logistic at 300", request(std::nullopt, std::nullopt, std::nullopt, true), Medium::Print, 300, 6, 375,
       60, 0},
      // 0.495 mm rounds up to 2 pixels, 0.529 mm: more than 5% up, said.
      {"GS1 logistic at 96", request(std::nullopt, std::nullopt, 96, true), Medium::Image, 96, 2, 120, 20, 1},
      {"GS1 logistic, X too small", request(Length{0.3, Unit::Millimetre}, std::nullopt, std::nullopt, true),
       Medium::Print, 300, 4, 375, 40, 2},
      {"GS1 logistic, everything short",
       request(Length{2, Unit::Millimetre}, Length{10, Unit::Millimetre}, std::nullopt, true,
               Length{5, Unit::Module}),
       Medium::Print, 300, 24, 118, 120, 3},
      {"ZPL at 203: 8 dots a mm", request(Length{0.5, Unit::Millimetre}), Medium::Zpl, 203, 4, 120, 40, 0},
      {"ZPL at 600: 24 dots a mm", request(Length{0.25, Unit::Millimetre}), Medium::Zpl, 600, 6, 360, 60, 0},
      {"ZPL GS1 logistic at 203", request(std::nullopt, std::nullopt, 203, true), Medium::Zpl, 203, 4, 254, 40, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    drawing::SizeRequest r = row.request;
    // ZPL has to be told the printer's resolution, so a ZPL row whose request leaves dpi unset is
    // asked at the one in its dpi column. The request is copied first because the rows are const.
    if (row.medium == Medium::Zpl && !r.dpi) r.dpi = row.dpi;
    const drawing::ResolvedSizes sizes = drawing::resolveSizes(r, row.medium);
    // The sizes mean nothing after an error, so the test stops here rather than comparing them.
    ASSERT_EQ(sizes.error, "");
    EXPECT_EQ(sizes.dpi, row.dpi);
    EXPECT_EQ(sizes.style.module, row.module);
    EXPECT_EQ(sizes.style.height, row.height);
    EXPECT_EQ(sizes.style.quiet, row.quiet);
    // Only the number of notices is compared; the first one is printed on failure to show which
    // rule spoke. Their wording is checked in the next test.
    EXPECT_EQ(sizes.notices.size(), row.notices) << (sizes.notices.empty() ? "" : sizes.notices[0]);
  }
}

TEST(Sizes, WhatIsSaid) {
  // 0.1 x 300 / 25.4 is 1.181, drawn as one pixel, and one pixel is 25.4 / 300 = 0.085 mm. The
  // notice gives both the wish and the result.
  const auto rounded = drawing::resolveSizes(request(Length{0.1, Unit::Millimetre}), Medium::Print);
  ASSERT_EQ(rounded.notices.size(), 1u);
  EXPECT_EQ(rounded.notices[0], "X = 0.1 mm at 300 dpi is 1.181 pixels; printing 1 pixel, X = 0.085 mm");
  // A module given in pixels is never rounded, so the range notice stands alone. It quotes the
  // width those pixels have at this resolution: 2 x 25.4 / 300 = 0.169 mm.
  const auto logistic = drawing::resolveSizes(request(Length{2, Unit::Pixel}, std::nullopt, 300, true), Medium::Image);
  ASSERT_EQ(logistic.notices.size(), 1u);
  EXPECT_EQ(logistic.notices[0], "X = 0.169 mm is outside GS1's range for logistic labels, 0.495 to 1.016 mm");
}

// These requests end in an error, not in a notice beside a usable size. Each length may be
// acceptable by itself; it is the resolution, the medium or the product of two lengths that rules
// it out.
TEST(Sizes, ImpossibleSizesAreUsageErrors) {
  struct Row {
    drawing::SizeRequest request;
    Medium medium;
    const char* error;
  };
  // For ZPL, 2 mm at 8 dots a millimetre is 16 dots, over the 10 allowed. At 600 dpi even the
  // smallest logistic X needs 0.495 x 24 = 11.9, so 12 dots, hence the advice to use a lower
  // resolution. In the last row 10000 modules of 100 pixels each multiply to 1000000, which shows
  // only once the module is known.
  const Row rows[] = {
      {request(std::nullopt, std::nullopt, 150), Medium::Zpl,
       "--format zpl needs --dpi 203, 300 or 600, the printer's resolution, not 150"},
      {request(Length{2, Unit::Millimetre}, std::nullopt, 203), Medium::Zpl,
       "the module would be 16 dots at 203 dpi; ZPL's ^BY takes at most 10 dots, 1.25 mm at 203 dpi"},
      {request(std::nullopt, std::nullopt, 600, true), Medium::Zpl,
       "GS1's logistic label needs X of at least 0.495 mm, 12 dots at 600 dpi; ZPL's ^BY takes at most 10 dots, "
       "0.417 mm at 600 dpi: make it at 203 or 300 dpi"},
      {request(Length{10, Unit::Millimetre}, std::nullopt, 2400), Medium::Print,
       "the module would be 945 pixels at 2400 dpi; at most 100 pixels, 1.058 mm at 2400 dpi"},
      {request(Length{100, Unit::Pixel}, Length{10000, Unit::Module}), Medium::Image,
       "the bars would be 1000000 pixels tall at 96 dpi; at most 100000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    EXPECT_EQ(drawing::resolveSizes(row.request, row.medium).error, row.error);
  }
}

}  // namespace
