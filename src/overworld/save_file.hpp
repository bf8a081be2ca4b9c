#pragma once
// The save file "save" in the per-user data folder: the finished map points and the
// selected one, one line each, in map order:
//   completed:38
//   completed:3
//   selected:57
// Points that are only revealed are not stored: reading applies the reveal rule after
// every finished point, which opens them again. The file is replaced through "save.tmp"
// and a rename, so a crash or power cut never leaves a cut one.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "overworld/map.hpp"
#include "util/fault_log.hpp"

namespace quillmoor::overworld {

std::string save_filename();

// The file's text for a map and its selection.
std::string save_text(const std::vector<LevelPoint>& levels, std::size_t selected);

// Applies the lines of a save file, in order, to a map that starts fresh. A damaged line
// (no colon, an unknown command or id, too long, any bytes at all) is logged, shortened,
// and skipped, the first ones only (`util::FaultLog`); the lines around it are read as usual.
class SaveReader {
public:
    SaveReader(std::vector<LevelPoint>& levels, std::size_t& selected) : levels_(levels), selected_(selected) {}

    // One line without its line end; `too_long` when only its start was kept.
    void line(std::string_view line, bool too_long);
    // After the last line: a selected point that is not open yet (only a hand-edited file
    // names one) goes back to the first point, since the map cannot be shown with it.
    void finish();

private:
    std::vector<LevelPoint>& levels_;
    std::size_t& selected_;
    util::FaultLog faults_{"save"};
};

// Replaces the save file with the map's progress. Failing to write is fatal, and leaves
// the previous file as it was.
void write_progress(const std::vector<LevelPoint>& levels, std::size_t selected);

// Reads the save file into a fresh map and selection; without a file both stay as they are.
// A file that is there but cannot be read, or a save that could not be written later, is
// fatal (`util::read_file_lines`, `util::check_replaceable`).
void read_progress(std::vector<LevelPoint>& levels, std::size_t& selected);

}  // namespace quillmoor::overworld
