#include "platform/ProgramEnd.h"

#include <utility>
#include <vector>

namespace quon {

namespace {
std::vector<std::function<void()>>& saves()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void atProgramEnd(std::function<void()> save) { saves().push_back(std::move(save)); }

void runProgramEndSaves()
{
    std::vector<std::function<void()>> list;
    list.swap(saves());
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // A failed save at exit must not keep the others from running.
        }
    }
}

} // namespace quon
