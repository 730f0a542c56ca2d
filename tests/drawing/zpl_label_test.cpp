// ZPL text of a symbol: the ^BC data spells our symbol with ZPL's
// invocation codes; the label around it.

#include "drawing/zpl_label.h"

#include <gtest/gtest.h>

#include "encoder/ean128.h"
#include "encoder/shortest_symbol.h"
#include "tests/support/codes.h"

namespace {

const std::string F = testsupport::kFnc1Text;

TEST(Zpl, BarcodeDataFollowsOurSymbol) {
  struct Row {
    std::string data;  // given to the encoder
    std::string zpl;
    bool hex;
  };
  const Row rows[] = {
      {F + "0109501101530003", ">;>80109501101530003", false},
      {F + "10ABC123", ">:>810ABC123", false},
      // Code B to C after an FNC1, and C to B.
      {F + "10AB" + F + "2112", ">:>810AB>8>52112", false},
      {F + "0109501101530003" + "10ABC", ">;>8010950110153000310>6ABC", false},
      // ZPL's own characters.
      {F + "10A>B^C~D_E\\F", ">:>810A>0B><C>=D_E\\F", false},
      // A shifted character of code set A: a control character, as hex.
      {"A\xCB" "A", ">:A>4A", false},
      {"A\xCB" "a", ">:A>4_01", true},
      {"_\xCB" "`", ">:_5F>4_00", true},
      // A Shift before FNC1 or before another Shift shifts that one.
      {"*\xCB\xCF\xCB.", ">:*>4>8>4.", false},
      {"A\xCB\xCB" "a", ">:A>4>4_01", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.zpl);
    const std::string symbol = encoder::ean128(row.data);
    ASSERT_FALSE(symbol.empty());
    bool hex = !row.hex;
    EXPECT_EQ(drawing::zplBarcodeData(symbol, hex), row.zpl);
    EXPECT_EQ(hex, row.hex);
  }
}

// The shortest symbols start in code set A where control characters pay.
TEST(Zpl, BarcodeDataSpellsStartAAndItsShift) {
  const std::string symbol = encoder::shortestSymbol("\xCB" "a" "\xCB" "b" "c");
  ASSERT_EQ(static_cast<unsigned char>(symbol[0]), 208);
  bool hex = false;
  EXPECT_EQ(drawing::zplBarcodeData(symbol, hex), ">9_01_02>4c");
  EXPECT_TRUE(hex);
}

TEST(Zpl, LabelInDots) {
  const std::string symbol = encoder::ean128(F + "10AB");
  drawing::ImageStyle style;
  style.module = 4;
  style.height = 120;
  std::string out;
  std::string error;
  EXPECT_TRUE(drawing::appendZplLabel(symbol, "(10)A^B\\", style, out, error));
  EXPECT_EQ(out,
            "^XA\n^PW440\n^LL174\n^LH0,0\n"
            "^FO40,8^BY4^BCN,120,N,N,N,N^FD>:>810AB^FS\n"
            "^FO0,136^A0N,28,28^FB440,1,0,C^FH^FD(10)A_5EB\\\\^FS\n"
            "^XZ\n");
  style.text = false;
  out.clear();
  EXPECT_TRUE(drawing::appendZplLabel(symbol, "(10)AB", style, out, error));
  EXPECT_EQ(out.find("^A0"), std::string::npos);
  EXPECT_EQ(out.rfind("^XZ\n"), out.size() - 4);
}

}  // namespace
