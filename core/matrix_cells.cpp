/*
 * Allocates the whole store once, with every cell code starting at 0.
 */
#include "matrix_cells.h"

namespace kletko {

MatrixCells::MatrixCells() : data_(new uint8_t[kSize]()) {}

}  // namespace kletko
