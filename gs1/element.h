#pragma once
// One GS1 element string: an AI and its complete value.

#include <string>

namespace gs1 {

struct Element {
  std::string ai;
  std::string value;
};

}  // namespace gs1
