/*
 * Keeps the program's single ShellHooks, built on first use.
 */
#include "shell/windows/ShellHooks.h"

namespace orvex::shell {

ShellHooks& shellHooks() {
    static ShellHooks hooks;
    return hooks;
}

} // namespace orvex::shell
