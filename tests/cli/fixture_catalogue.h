#pragma once
// A small catalogue for the command's tests, built in memory.

#include "catalogue/catalogue.h"

namespace clitest {

inline catalogue::Catalogue fixtureCatalogue() {
  catalogue::Catalogue c;
  //        id      desc            longueur fixe  checksum alphanum
  c.append({"00", "SSCC", 17, true, true, false});
  c.append({"01", "GTIN", 13, true, true, false});
  c.append({"10", "BATCH/LOT", 20, false, false, true});
  c.append({"17", "USE BY", 6, true, false, false});
  c.append({"21", "SERIAL", 20, false, false, true});
  c.append({"30", "VAR. COUNT", 8, false, false, false});
  c.append({"422", "ORIGIN", 3, true, false, false});
  c.append({"98", "variable, check digit", 10, false, true, false});
  c.append({"91", "no maximum", 0, false, false, true});
  c.append({"10", "second 10: never used", 2, true, false, false});
  return c;
}

}  // namespace clitest
