// glowgrid-cli: the headless game for people who work on levels.

#include <iostream>

#include "app/cli/CommandLine.h"
#include "app/cli/Commands.h"
#include "app/WrittenOutput.h"

namespace {

// Prints whatever text the parser produced, then runs at most one command and returns its result
// as the exit code.
int run(int argc, char** argv) {
    const cli::Invocation inv = cli::parseCommandLine(argc, argv);
    std::cout << inv.out;
    std::cerr << inv.err;
    switch (inv.command) {
        case cli::Invocation::Command::Levels: return cli::levelsCommand(std::cout);
        case cli::Invocation::Command::Board: return cli::boardCommand(inv.board, inv.json, std::cout);
        case cli::Invocation::Command::Generate: return cli::generateCommand(inv.board, inv.json, std::cout);
        case cli::Invocation::Command::Rate:
            // A null target asks for every level; otherwise the pointer refers into `inv`, which
            // outlives the call.
            return cli::rateCommand(inv.rateAll ? nullptr : &inv.board, inv.json, std::cout);
        case cli::Invocation::Command::Play: return cli::playCommand(inv.play, std::cout, std::cerr);
        case cli::Invocation::Command::Hint: return cli::hintCommand(inv.play, std::cout, std::cerr);
        case cli::Invocation::Command::Solve: return cli::solveCommand(inv.solve, std::cout, std::cerr);
        case cli::Invocation::Command::Walk: return cli::walkCommand(inv.walk, std::cout, std::cerr);
        case cli::Invocation::Command::Stats: return cli::statsCommand(inv.stats, std::cout);
        // With no command to run, the exit code is the one the parser chose.
        case cli::Invocation::Command::None: break;
    }
    return inv.exitCode;
}

}  // namespace

// run() is evaluated as an argument, so the command has returned before finishOutput is given its
// exit code.
int main(int argc, char** argv) { return args::finishOutput("glowgrid-cli", run(argc, argv)); }
