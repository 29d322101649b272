// Kelvaro: a short reading of a life from the 52 playing cards.
#include "main/Program.h"

int main(int argc, char** argv)
{
    return kelvaro::RunProgram(argc, argv);
}
