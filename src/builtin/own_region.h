#pragma once
#include "region/book_region.h"

// The program's own book region: the built-in guide as the build coded it,
// or the book that quire-bind wrote in its place in the program's file.
namespace quire::builtin {

region::Region OwnRegion();

}  // namespace quire::builtin
