// The current host. Until boot picks one, a quiet stand-in answers.
#include "platform/host/host.h"

#include "platform/machine_internal.h"

namespace pc::host {

namespace {
class BootHost : public Host {
public:
    void keyboard_idle(bool blocking) override {
        if (blocking) halt(kExitScriptEnded, "key script ended");
    }
    void wait(uint64_t) override {}
};

std::unique_ptr<Host>& slot() {
    static std::unique_ptr<Host> host;
    return host;
}
}  // namespace

Host& current() {
    auto& h = slot();
    if (!h) h = std::make_unique<BootHost>();
    return *h;
}

void set_current(std::unique_ptr<Host> host) { slot() = std::move(host); }

}  // namespace pc::host
