#pragma once
// Opening a web address with the desktop's default handler (the store page of the rate-us
// screen, a share page). Only https addresses are ever opened; anything else is refused with a
// log line.
#include "platform/core/Module.h"

#include <string>
#include <string_view>

namespace engine {

class UrlOpener : public Module {
public:
    // True when the address went to a handler; false, with a log line saying why, when it is
    // not a safe web address or nothing on this machine can open it.
    virtual bool openUrl(const std::string& url) = 0;
};

// An https address with a host and nothing a handler could take for another argument or line:
// no spaces or control characters, and not starting with '-'. `why` says what is wrong.
bool isSafeWebAddress(std::string_view url, std::string* why = nullptr);

} // namespace engine
