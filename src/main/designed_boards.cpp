/*
 * Builds the table on the first call, and later calls return that same object.
 */
#include "main/designed_boards.hpp"

namespace quillmoor::shell {

using game::Setting;

const std::vector<std::pair<std::string_view, BoardText>>& designed_boards() {
    static const std::vector<std::pair<std::string_view, BoardText>> boards = {
    };
    return boards;
}

}  // namespace quillmoor::shell
