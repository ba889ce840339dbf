// The command line: the input split into arguments at NUL and newline bytes, after the program
// name. A parse either succeeds or names one error line; quoting an argument never fails.
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzTarget.h"

PEEKARO_FUZZ_TARGET(CommandLine) {
    using namespace peekaro;
    std::vector<std::string> args{"peekaro"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\0' || c == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (size > 0) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ParseResult result = ParseCommandLine(static_cast<int>(args.size()), argv.data());
    PEEKARO_FUZZ_CHECK("command_line", result.error.find('\n') == std::string::npos,
                       "an error of more than one line: " + result.error);
    for (const std::string& a : args) {
        std::string quoted = Quote(a);
        for (char c : quoted)
            PEEKARO_FUZZ_CHECK("command_line", static_cast<unsigned char>(c) >= 0x20 && c != 0x7f,
                               "Quote left a control character in " + quoted);
    }
}
