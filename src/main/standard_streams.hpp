#pragma once
// Standard input, output and error as the game relies on them. A process started with one
// of them closed (`quillmoor >&-`) would hand its number to the next file it opens: the
// data folder's lock would receive every log line, or the X connection the fatal report.
namespace quillmoor::shell {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Called before anything
// else is opened; a /dev/null that cannot be opened leaves the descriptor closed.
void open_closed_standard_streams();

}  // namespace quillmoor::shell
