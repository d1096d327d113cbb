// Writes the largest matrix file, so the command-line tool can be timed on it.
#include <QString>
#include <cstdio>

#include "largest_matrix.h"
#include "matrix_file.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_largest_matrix OUT.mtx\n");
    return 2;
  }
  kletko::Document document;
  kletko::MakeLargestMatrix(document);
  if (!kletko::WriteMatrixFile(QString::fromLocal8Bit(argv[1]), document)) {
    std::fprintf(stderr, "write_largest_matrix: %s cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
