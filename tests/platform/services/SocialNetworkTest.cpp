#include "platform/services/DesktopSocialNetwork.h"

#include "platform/core/Log.h"
#include "platform/storage/StorageTestDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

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
    EXPECT_EQ(completions, 1);
}

TEST(DesktopSocialNetwork, SharingOpensTheSharePageOfTheEncodedLink) {
    test::StorageTestDir dir;
    std::vector<std::string> opened;
    DesktopSocialNetwork social(dir / "social.json", kBase, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    social.shareLink("https://kickchain.example.com/store?id=1&x=a b", "Jogue agora!", "", "");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string(kBase) +
                             "https%3A%2F%2Fkickchain.example.com%2Fstore%3Fid%3D1%26x%3Da%20b"
                             "&quote=Jogue%20agora%21");
    EXPECT_EQ(DesktopSocialNetwork::sharePageUrl(kBase, "https://a.b/", ""),
              std::string(kBase) + "https%3A%2F%2Fa.b%2F");
}

TEST(DesktopSocialNetwork, KeepsTheSignedInStateAndNoCredential) {
    test::StorageTestDir dir;
    {
        DesktopSocialNetwork social(dir / "social.json", kBase, nullptr);
        social.logInWithReadPermissions({"public_profile"});
        EXPECT_TRUE(social.isLoggedIn());
    }
    std::ifstream in(dir / "social.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"permissions\":[\"public_profile\"],\"signedIn\":true}\n");

    DesktopSocialNetwork again(dir / "social.json", kBase, nullptr);
    EXPECT_TRUE(again.isLoggedIn());
    again.logOut();
    DesktopSocialNetwork third(dir / "social.json", kBase, nullptr);
    EXPECT_FALSE(third.isLoggedIn());
}

} // namespace
} // namespace engine
