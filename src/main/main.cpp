/*
 * Runs the whole game, then exits with status 0.
 */
#include "main/shell.hpp"

int main() {
    quillmoor::shell::main2();
    return 0;
}
