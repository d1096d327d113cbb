/*
 * Hands argc and argv to RunEditor and returns its exit status.
 */
#include "run_editor.h"

int main(int argc, char* argv[]) {
  return kletko::RunEditor(argc, argv);
}
