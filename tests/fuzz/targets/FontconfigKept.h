// For a fuzzer that lays text out: fontconfig keeps its configuration until
// the process ends, which the leak check at exit would report as a crash of
// an empty input. Leaks within a run are still found: they show with frames
// of the reader or of Qt. Included by the one source of each such fuzzer.
#pragma once

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
