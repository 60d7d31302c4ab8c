/*
 * Checks DesktopSocialNetwork: the delayed end of its initialisation, the address it builds for
 * sharing a link, and the signed-in state it keeps in a small JSON file. Each test works in a
 * folder of its own, and the opener is either a function that records addresses or null. What was
 * stored is checked by reading the file or by building another object on the same path. The later
 * tests plant damaged files and links at that path and look at what is moved aside, replaced or
 * left alone.
 */
#include "platform/services/DesktopSocialNetwork.h"

#include "platform/core/Log.h"
#include "platform/storage/StorageTestDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Ends with the name of the parameter, so the encoded link is appended directly and anything
// further follows after an ampersand.
constexpr const char* kBase = "https://www.facebook.com/sharer/sharer.php?u=";

TEST(DesktopSocialNetwork, InitialisationCompletesInALaterFrame) {
    test::StorageTestDir dir;
    DesktopSocialNetwork social(dir / "social.json", kBase, nullptr);
    int completions = 0;
    social.init([&] { ++completions; });
    EXPECT_EQ(completions, 0) << "not inside the call";
    social.frameEnd(0.016f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(social.isInitialized());
    social.frameEnd(0.016f);
    // A second frame must not call the handler again.
    EXPECT_EQ(completions, 1);
}

TEST(DesktopSocialNetwork, SharingOpensTheSharePageOfTheEncodedLink) {
    test::StorageTestDir dir;
    std::vector<std::string> opened;
    DesktopSocialNetwork social(dir / "social.json", kBase, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The link has an ampersand and a space of its own. They become %26 and %20; a bare ampersand
    // would end the link early and start a new parameter of the share page.
    social.shareLink("https://kickchain.example.com/store?id=1&x=a b", "Jogue agora!", "", "");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string(kBase) +
                             "https%3A%2F%2Fkickchain.example.com%2Fstore%3Fid%3D1%26x%3Da%20b"
                             "&quote=Jogue%20agora%21");
    // With an empty quote the parameter is left out altogether.
    EXPECT_EQ(DesktopSocialNetwork::sharePageUrl(kBase, "https://a.b/", ""),
              std::string(kBase) + "https%3A%2F%2Fa.b%2F");
}

TEST(DesktopSocialNetwork, KeepsTheSignedInStateAndNoCredential) {
    test::StorageTestDir dir;
    {
        // The inner block ends this object before the file is read, so the check sees what is left
        // after it is gone.
        DesktopSocialNetwork social(dir / "social.json", kBase, nullptr);
        social.logInWithReadPermissions({"public_profile"});
        EXPECT_TRUE(social.isLoggedIn());
    }
    std::ifstream in(dir / "social.json");
    std::stringstream text;
    text << in.rdbuf();
    // The exact text, so any further field stored beside these two fails the test.
    EXPECT_EQ(text.str(), "{\"permissions\":[\"public_profile\"],\"signedIn\":true}\n");

    DesktopSocialNetwork again(dir / "social.json", kBase, nullptr);
    EXPECT_TRUE(again.isLoggedIn());
    again.logOut();
    // Built while the object that signed out is still alive, so the new state must be in the file
    // as soon as logOut() returns.
    DesktopSocialNetwork third(dir / "social.json", kBase, nullptr);
    EXPECT_FALSE(third.isLoggedIn());
}

// A state file of the wrong shape, or none a data file can be, is moved aside under a timestamped
// name with a warning naming it, and the player is signed out (a JSON type error used to escape
// and abort every start).
TEST(DesktopSocialNetwork, ADamagedStateFileIsMovedAsideAndThePlayerSignedOut) {
    test::StorageTestDir dir;
    const std::filesystem::path file = dir / "social.json";
    // The first four are sound JSON with a wrong type inside; 1 is not accepted for true. The last
    // two entries are not file contents but names for cases set up in the loop.
    const char* texts[] = {
        R"({"signedIn": "yes"})",
        R"({"signedIn": 1})",
        R"({"signedIn": true, "permissions": "public_profile"})",
        R"({"signedIn": true, "permissions": [7]})",
        "[true]",
        "{\"signedIn\": tr",
        "",
        "link",
        "huge",
    };
    // Copied into a string, so that the comparisons below look at the text and not at the
    // pointers.
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        // The prefix matches both the state file and the copy moved aside in the round before.
        // Without this, creating the link would fail on the existing file and the count of one
        // copy would be wrong.
        for (const auto& f : dir.filesStartingWith("social.json")) {
            std::filesystem::remove(f);
        }
        if (text == "link") {
            std::filesystem::create_symlink("/dev/zero", file);
        } else if (text == "huge") {
            test::writeBytes(file, "{\"signedIn\": true, \"x\": \"");
            // 64 MiB, with the text never closed.
            std::filesystem::resize_file(file, 64u << 20);
        } else {
            test::writeBytes(file, text);
        }
        // Captured before the object is built, since the file is read and the warning written
        // during construction.
        LogCapture log;
        DesktopSocialNetwork social(file, kBase, nullptr);
        EXPECT_FALSE(social.isLoggedIn());
        auto aside = dir.filesStartingWith("social.json.damaged-2");
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text.rfind("Social: " + file.string() + ": ", 0), 0u);
        EXPECT_NE(log.lines()[0].text.find("moved it to " + aside[0].string() + "; signed out"),
                  std::string::npos)
            << log.lines()[0].text;
        // The bad file has left the path free, so signing in can be stored again, and another
        // object reads it back.
        social.logInWithReadPermissions({"public_profile"});
        EXPECT_TRUE(DesktopSocialNetwork(file, kBase, nullptr).isLoggedIn());
    }
}

// The state is written through a temporary file of its own, made anew: a link planted under the
// old fixed temporary name, or under the file's own, is replaced, never written through.
TEST(DesktopSocialNetwork, APlantedLinkIsNeverWrittenThrough) {
    test::StorageTestDir dir;
    const auto victim = dir / "victim.txt";
    test::writeBytes(victim, "keep me");
    // The link points at a file that must survive: a write to this name that followed the link
    // would replace its contents.
    std::filesystem::create_symlink(victim, dir / "social.json.tmp");
    test::writeBytes(dir / "social.json", "{\"signedIn\": false}\n");
    // A temporary file as an interrupted write would leave it. Building the object clears it away.
    test::writeBytes(dir / ".social.json.tmp-99999-3", "{\"sig");
    DesktopSocialNetwork social(dir / "social.json", kBase, nullptr);
    EXPECT_TRUE(dir.filesStartingWith(".social.json.tmp-").empty());
    social.logInWithReadPermissions({"public_profile"});
    EXPECT_EQ(test::readBytes(victim), "keep me");
    std::filesystem::remove(dir / "social.json");
    // The link now takes the place of the state file itself, after the object was built, so it is
    // the write in logOut() that meets it.
    std::filesystem::create_symlink(victim, dir / "social.json");
    social.logOut();
    EXPECT_EQ(test::readBytes(victim), "keep me");
    // A plain file stands where the link was: the finished file took over the name, and the link's
    // target was not touched.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "social.json"));
    EXPECT_EQ(test::readBytes(dir / "social.json"), "{\"permissions\":[],\"signedIn\":false}\n");
}

} // namespace
} // namespace engine
