// The names of the data directory's files, as the data directory's layout
// gives them, relative to that folder.
#include "platform/core/DataLocation.h"

#include <string>

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// Each constant or built name is compared with a literal path, so a change of folder, extension or
// letter case fails here.
TEST(DataFileNames, FollowTheLayoutOfTheDataDirectory)
{
    // name is a std::string, so a row can hold a constant or a built name, and the comparison is
    // by characters, not by pointers.
    struct Case {
        const char* row;
        std::string name;
        const char* expected;
    };
    // Numbers go in without leading zeros: 1 gives BCards/1.txt, not BCards/01.txt.
    const Case cases[] = {
        {"vertical table", kVerticalTableFile, "Verticle.DTA"},
        {"settings file", kSettingsFile, "Kelvaro.ini"},
        {"picture of a card", CardPictureFile("6D"), "bmps/6D.bmp"},
        {"picture of the Joker", CardPictureFile("JOK"), "bmps/JOK.bmp"},
        {"picture of a ten", CardPictureFile("10H"), "bmps/10H.bmp"},
        {"birth card description", BirthCardTextFile(32), "BCards/32.txt"},
        {"the Joker's birth card description", BirthCardTextFile(53), "BCards/53.txt"},
        {"first birth card description", BirthCardTextFile(1), "BCards/1.txt"},
        {"basic description", CardTextFile("QD"), "basic/QD.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected) << c.row;
}

} // namespace
} // namespace kelvaro
