// kelvaro-reading: prints a whole reading of the card engine.
#include "engine/tool/ReadingTool.h"

int main(int argc, char** argv)
{
    return kelvaro::RunReadingTool(argc, argv);
}
