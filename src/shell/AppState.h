#pragma once
#include <string>

namespace orvex {

/// What the whole run shares outside the design: the program's version and the key of the help
/// topic that the last Help command asked for (empty until the first one).
struct AppState {
    double Version = 0.0;
    std::string HelpTopic;
};

} // namespace orvex
