/*
 * Reads the whole script into memory, from a file or standard input, and hands it to RunText,
 * which parses all of it before a runner exists. A mistake on the last line therefore stops the
 * first command from running.
 */
#include "automation/ScriptCli.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "automation/ScriptParser.h"

namespace grove {

int ScriptCli::Run(const std::string& source, std::istream& standardInput, ScriptRunner::AppStarter start,
                   std::ostream& out, std::ostream& err) {
    std::stringstream text;
    if (source == "-") {
        text << standardInput.rdbuf();
        return RunText(text.str(), "standard input", std::move(start), out, err);
    }
    std::error_code ec;
    std::ifstream file(source, std::ios::binary);
    // On some platforms a directory opens like a file, so it is asked about separately; passing ec
    // keeps that question from throwing.
    if (!file || std::filesystem::is_directory(source, ec)) {
        err << "grove: " << source << ": the script cannot be read\n";
        return BadScript;
    }
    text << file.rdbuf();
    // Asks the file, not `text`: an empty script inserts no characters, which marks `text` as
    // failed though nothing went wrong.
    if (file.bad()) {
        err << "grove: " << source << ": reading the script failed\n";
        return BadScript;
    }
    return RunText(text.str(), source, std::move(start), out, err);
}

int ScriptCli::RunText(std::string_view text, std::string_view name, ScriptRunner::AppStarter start,
                       std::ostream& out, std::ostream& err) {
    ScriptParse parsed = ParseScript(text);
    if (!parsed.ok()) {
        err << "grove: " << name << ": " << parsed.error().ToString() << "\n";
        return BadScript;
    }
    ScriptRunner runner(std::move(start), out, err);
    if (auto failed = runner.Run(parsed.script())) {
        err << "grove: " << name << ": " << failed->ToString() << "\n";
        return Failed;
    }
    return Ok;
}

}  // namespace grove
