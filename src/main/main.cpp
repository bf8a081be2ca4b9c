#include "main/shell.hpp"

int main() { return quillmoor::shell::run(); }
