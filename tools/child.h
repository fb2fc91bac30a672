// Work in a child process, for what must not reach the parent (DisableMMX lasts for the
// whole process).
#ifndef VELLIX2_TOOL_CHILD_H
#define VELLIX2_TOOL_CHILD_H

#include <functional>
#include <string>

namespace vxtool {

// Runs `work` in a forked child and hands back the text it returned, or "fail <what>\n"
// when it threw. False when no child could be made (nothing ran).
bool RunInChild(const std::function<std::string()>& work, std::string* report);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_CHILD_H
