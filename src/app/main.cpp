/*
 * Process entry point: it parses the command line, then installs the stop handlers, registers the
 * libraries and runs the app, whose result becomes the exit status. A bad command line ends with
 * status 2 and help with 0, both before any of that set-up.
 */
#include <signal.h>

#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Registration.h"

namespace {

extern "C" void OnStopSignal(int) {
    // Runs in signal context, so RequestStop has to stay async-signal-safe.
    peekaro::App::RequestStop();
}

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // A second signal takes the default action and ends the process, should the loop be stuck.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    peekaro::ParseResult parsed = peekaro::ParseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "peekaro: " << parsed.error << "\nTry 'peekaro --help'.\n";
        return 2;
    }
    if (parsed.helpRequested) {
        std::cout << peekaro::UsageText();
        return 0;
    }
    InstallStopHandlers();
    peekaro::RegisterAll();
    peekaro::App app(std::move(parsed.options));
    return app.Run(std::cerr);
}
