/*
 * While an object lives, SIGINT only sets a shared flag, which the prompter's progress callback
 * reads. The constructor clears the flag and installs the handler; the destructor restores the
 * earlier handler and detaches the flag.
 */
#include "cli/cancel_on_interrupt.h"

namespace quillfen::cli {
namespace {

volatile std::sig_atomic_t g_cancel = 0;

extern "C" void OnInterruptDuringRun(int) {
    g_cancel = 1;
}

}  // namespace

CancelOnInterrupt::CancelOnInterrupt(CliPrompter& prompter) : prompter_(prompter) {
    g_cancel = 0;
    prompter_.cancel_flag = &g_cancel;
    struct sigaction action {};
    action.sa_handler = &OnInterruptDuringRun;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
}

CancelOnInterrupt::~CancelOnInterrupt() {
    sigaction(SIGINT, &previous_, nullptr);
    prompter_.cancel_flag = nullptr;
}

bool CancelOnInterrupt::Interrupted() const {
    return g_cancel != 0;
}

}  // namespace quillfen::cli
