#pragma once
// Opens web addresses with the desktop's default handler, xdg-open: found on PATH and started
// with the address as its one argument (no shell in between). A handler still running is
// reaped at the end of a later frame.
#include "platform/services/UrlOpener.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class XdgUrlOpener : public UrlOpener {
public:
    explicit XdgUrlOpener(std::string handler = "xdg-open");
    ~XdgUrlOpener() override;

    bool openUrl(const std::string& url) override;
    void frameEnd(float realDeltaSeconds) override;

    // Blocks until every handler started so far has ended (tests).
    void waitForHandlers();

private:
    // The handler's full path from PATH; empty when it is not there.
    std::filesystem::path findHandler() const;
    void reap(bool block);

    std::string handler_;
    struct Child {
        pid_t pid;
        std::string url;
    };
    std::vector<Child> children_;
};

} // namespace engine
