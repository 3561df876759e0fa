/*
 * Passes the arguments after the program's name to the command runner.
 */
#include "packer/command.h"

int main(int argc, char** argv) {
    return packer::RunCommandLine({argv + 1, argv + argc});
}
