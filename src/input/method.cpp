/*
 * Holds the value in a function-local static, Mouse until the first set, so reads need no setup.
 */
#include "input/method.hpp"

namespace quillmoor::input {

namespace {
Method& stored() {
    static Method method = Method::Mouse;
    return method;
}
}  // namespace

void set_most_recent(Method method) { stored() = method; }
Method most_recent() { return stored(); }

}  // namespace quillmoor::input
