/*
 * Exercises the saved-game side of the desktop game services against real files in a temporary
 * folder, then the atomic file writer and the conflict-copy name check beneath it. Account holds a
 * signed-in service; its helpers make one request, run frameEnd so that the handler is called, and
 * return what the handler got. A test plants files in the folder, opens the game through the
 * service, and compares the statuses, the contents, the conflicts met and the exact list of files
 * left. Versions that may conflict hold numbers as text, because the helper's conflict handler
 * picks the larger. The process-based tests use fork and pipes, so they need a POSIX system.
 */
#include "platform/services/DesktopGameServices.h"

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/CloudFolder.h"
#include "platform/storage/StorageTestDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = SavedGameRequestStatus;

// Sets a file's age from milliseconds since the Unix epoch. The file clock may count from another
// epoch, hence the conversion through system_clock. For example, 1'000'000 ms is 1000 s, a moment
// in 1970, so such a file is old by any measure.
void setModifiedMs(const fs::path& file, int64_t ms) {
    using namespace std::chrono;
    fs::last_write_time(file, file_clock::from_sys(system_clock::time_point(milliseconds(ms))));
}

Bytes bytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// A signed-in account on a fresh folder, with the handlers' results kept for the checks.
struct Account {
    // Members are initialised in this order: folder is built from dir and services from folder, so
    // they must stay in this sequence. The directory is also destroyed last, after the service
    // that uses it.
    test::StorageTestDir dir;
    fs::path folder = dir / "cloud";
    // Nothing here creates the folder; the true lets sign-in succeed all the same. With false, a
    // missing folder stays missing and sign-in fails, as the sign-in test shows.
    DesktopGameServices services{{folder, true, {}, {}, {}, {}}};
    LogCapture log;

    // The service must be configured and activated before signIn, or it stays signed out. The
    // closing frameEnd finishes the sign-in frame, so a test starts with its own requests.
    Account() {
        services.configure({true});
        services.activate();
        services.signIn(nullptr);
        services.frameEnd(0.0f);
    }
    fs::path game(const std::string& name = "SavePower") const { return folder / (name + ".save"); }

    // Opens, choosing the larger number in a conflict; the handler calls are counted.
    std::pair<Status, SavedGameMetadata> open(const std::string& name = "SavePower",
                                              bool chooseNothing = false) {
        // No test expects TimeoutError, so an open whose handler never ran cannot pass for an
        // answer.
        std::pair<Status, SavedGameMetadata> result{Status::TimeoutError, {}};
        services.openWithManualConflictResolution(
            name, DataSource::ReadCacheOrNetwork, true,
            [&](ConflictResolver& r, const SavedGameMetadata& original, const Bytes* originalData,
                const SavedGameMetadata& unmerged, const Bytes* unmergedData) {
                // Both data pointers are dereferenced unchecked: the service has to supply the
                // contents of both versions. The pair is recorded before any choice, so it is kept
                // even when nothing is chosen.
                conflicts.push_back({std::string(originalData->begin(), originalData->end()),
                                     std::string(unmergedData->begin(), unmergedData->end())});
                // Returning without touching the resolver leaves the conflict undecided, which
                // must fail the open.
                if (chooseNothing) {
                    return;
                }
                // Compared as numbers, since as text "9" would beat "50". A tie keeps the
                // original, and std::stoi throws on contents that do not start with a number.
                bool larger =
                    std::stoi(conflicts.back().second) > std::stoi(conflicts.back().first);
                r.chooseMetadata(larger ? unmerged : original);
            },
            [&](Status s, const SavedGameMetadata& m) {
                result = {s, m};
            });
        // The handlers hold result by reference, so they must have run before this function
        // returns. One frameEnd has to carry every conflict round as well as the final answer.
        services.frameEnd(0.0f);
        return result;
    }
    std::pair<Status, std::string> read(const SavedGameMetadata& game) {
        // The placeholder text tells a handler that never ran from a new game, whose data is the
        // empty string.
        std::pair<Status, std::string> result{Status::TimeoutError, "unanswered"};
        services.readBinaryData(game, [&](Status s, const Bytes& d) {
            result = {s, std::string(d.begin(), d.end())};
        });
        services.frameEnd(0.0f);
        return result;
    }
    // Sends no metadata changes and returns only the status; the metadata in the answer is
    // ignored.
    Status commit(const SavedGameMetadata& game, const std::string& data) {
        Status result = Status::TimeoutError;
        services.commitUpdate(game, {}, bytes(data),
                              [&](Status s, const SavedGameMetadata&) { result = s; });
        services.frameEnd(0.0f);
        return result;
    }
    // Sorted because directory iteration has no fixed order. Dot files are listed too, so a
    // temporary file left behind breaks a comparison with the expected names.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::pair<std::string, std::string>> conflicts; // (original, unmerged) data
};

TEST(DesktopGameServices, ANewGameOpensEmptyAndACommitReplacesItWhole) {
    Account a;
    auto [status, game] = a.open();
    ASSERT_EQ(status, Status::Success);
    EXPECT_TRUE(game.isOpen);
    EXPECT_EQ(a.read(game), std::make_pair(Status::Success, std::string()));

    EXPECT_EQ(a.commit(game, "25"), Status::Success);
    // Read straight from the disk, which shows that the data reached the game's own file and not
    // just the service's memory.
    EXPECT_EQ(test::readBytes(a.game()), "25");
    // A committed game is closed: it must be opened again.
    EXPECT_EQ(a.read(game).first, Status::BadInputError);
    auto [again, reopened] = a.open();
    EXPECT_EQ(a.read(reopened), std::make_pair(Status::Success, std::string("25")));
    EXPECT_EQ(a.files(), std::vector<std::string>{"SavePower.save"});
}

TEST(DesktopGameServices, HandlersArriveAtTheEndOfTheFrameAndTheirRequestsAtTheNext) {
    Account a;
    std::vector<std::string> order;
    // No conflict handler is needed, as the fresh folder holds no copies.
    a.services.openWithManualConflictResolution(
        "SavePower", DataSource::ReadCacheOrNetwork, true, nullptr,
        [&](Status, const SavedGameMetadata& game) {
            order.push_back("opened");
            // Asked for while frameEnd is delivering handlers, so this read must wait for the next
            // frameEnd and not join the one under way.
            a.services.readBinaryData(game, [&](Status, const Bytes&) { order.push_back("read"); });
        });
    EXPECT_TRUE(order.empty());
    a.services.frameEnd(0.0f);
    EXPECT_EQ(order, std::vector<std::string>{"opened"});
    a.services.frameEnd(0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"opened", "read"}));
}

// The copies file-sync tools leave when two machines changed the saved game.
TEST(DesktopGameServices, ASyncToolsConflictCopyIsResolvedAndOnlyTheChosenVersionKept) {
    struct Case {
        std::string copyName;
        std::string mainData, copyData, kept;
    };
    // The larger number is kept whichever side it is on: the copy wins with 12 over 10 and 30 over
    // 7, the saved game with 12 over 10.
    const Case cases[] = {
        {"SavePower.sync-conflict-20240501-101500-ABCDEFG.save", "10", "12", "12"},
        {"SavePower (laptop's conflicted copy 2024-05-01).save", "12", "10", "12"},
        {"SavePower (conflicted copy 2024-05-01 101500).save", "7", "30", "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyName);
        // A new Account for each case gives an empty folder and an empty conflict list.
        Account a;
        test::writeBytes(a.game(), c.mainData);
        test::writeBytes(a.folder / c.copyName, c.copyData);
        auto [status, game] = a.open();
        ASSERT_EQ(status, Status::Success);
        // The saved game itself is handed over as the original, the copy as the unmerged one.
        ASSERT_EQ(a.conflicts.size(), 1u);
        EXPECT_EQ(a.conflicts[0], std::make_pair(c.mainData, c.copyData));
        EXPECT_EQ(a.read(game).second, c.kept);
        EXPECT_EQ(a.files(), std::vector<std::string>{"SavePower.save"});
    }
}

TEST(DesktopGameServices, ManyVersionsMeetTwoAtATimeSoNoneIsReplacedUnseen) {
    Account a;
    test::writeBytes(a.game(), "50");
    // The saved game is the oldest of the three, so a rule that kept the newest file would wrongly
    // end with "9".
    setModifiedMs(a.game(), 1'000'000);
    // Newer copies with smaller numbers: the saved game meets each of them.
    test::writeBytes(a.folder / "SavePower.sync-conflict-1-A.save", "9");
    setModifiedMs(a.folder / "SavePower.sync-conflict-1-A.save", 3'000'000);
    test::writeBytes(a.folder / "SavePower.sync-conflict-2-B.save", "70");
    setModifiedMs(a.folder / "SavePower.sync-conflict-2-B.save", 2'000'000);
    // Other files of the folder are left alone.
    test::writeBytes(a.folder / "SavePowerX.sync-conflict-3-C.save", "99");
    test::writeBytes(a.folder / "Other.save", "1");

    auto [status, game] = a.open();
    ASSERT_EQ(status, Status::Success);
    // Against 9 the saved game's 50 is larger and stays; it then meets 70 and loses. Each pair's
    // first value is the winner so far.
    EXPECT_EQ(a.conflicts,
              (std::vector<std::pair<std::string, std::string>>{{"50", "9"}, {"50", "70"}}));
    EXPECT_EQ(a.read(game).second, "70");
    EXPECT_EQ(a.files(), (std::vector<std::string>{"Other.save", "SavePower.save",
                                                   "SavePowerX.sync-conflict-3-C.save"}));
}

TEST(DesktopGameServices, CopiesWithoutTheSavedGameResolveIntoIt) {
    Account a;
    // There is no SavePower.save here. Whichever copy is handed over as the original, 8 beats 4,
    // and the winner must end up under the plain name.
    test::writeBytes(a.folder / "SavePower.sync-conflict-1-A.save", "4");
    test::writeBytes(a.folder / "SavePower.sync-conflict-2-B.save", "8");
    auto [status, game] = a.open();
    ASSERT_EQ(status, Status::Success);
    EXPECT_EQ(a.read(game).second, "8");
    EXPECT_EQ(a.files(), std::vector<std::string>{"SavePower.save"});
}

TEST(DesktopGameServices, AHandlerThatChoosesNothingFailsTheOpenAndKeepsEveryVersion) {
    Account a;
    test::writeBytes(a.game(), "1");
    test::writeBytes(a.folder / "SavePower.sync-conflict-1-A.save", "2");
    EXPECT_EQ(a.open("SavePower", true).first, Status::InternalError);
    EXPECT_EQ(a.files().size(), 2u);
    EXPECT_TRUE(a.log.contains("GameServices: SavePower: the conflict handler chose no version; "
                               "every version is kept"));
}

TEST(DesktopGameServices, OpensFailWithTheStatusThatFitsTheTrouble) {
    struct Case {
        const char* what;
        // Runs after the Account has signed in, so the trouble appears between sign-in and open.
        std::function<void(Account&)> arrange;
        std::string name;
        Status expected;
    };
    const Case cases[] = {
        {"a name that is no file name", [](Account&) {}, "../SavePower", Status::BadInputError},
        {"an empty name", [](Account&) {}, "", Status::BadInputError},
        {"the folder gone after sign-in", [](Account& a) { fs::remove_all(a.folder); }, "SavePower",
         Status::AuthenticationError},
        {"a file where the folder was",
         [](Account& a) {
             // The directory has to go first, because a file cannot be written under the name of
             // an existing directory.
             fs::remove_all(a.folder);
             test::writeBytes(a.folder, "x");
         },
         "SavePower", Status::InternalError},
        {"saved games not enabled", [](Account& a) { a.services.configure({false}); }, "SavePower",
         Status::InternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Account a;
        c.arrange(a);
        EXPECT_EQ(a.open(c.name).first, c.expected);
    }
}

TEST(DesktopGameServices, SignsInOnlyWhenActivatedAndTheFolderIsUsable) {
    test::StorageTestDir dir;
    LogCapture log;
    // A sync tool's folder is not made: it is missing when the tool is not set up.
    DesktopGameServices named({dir / "Sync" / "kickchain", false, {}, {}, {}, {}});
    named.configure({true});
    named.activate();
    // Starts as true so that the check for false also proves the handler was called.
    bool result = true;
    named.signIn([&](bool ok) { result = ok; });
    named.frameEnd(0.0f);
    EXPECT_FALSE(result);
    EXPECT_FALSE(named.isSignedIn());
    EXPECT_FALSE(fs::exists(dir / "Sync"));
    EXPECT_EQ(log.count("GameServices: signed out: the cloud folder " +
                        (dir / "Sync" / "kickchain").string() + " does not exist"),
              1);

    DesktopGameServices notActivated({dir / "cloud", true, {}, {}, {}, {}});
    notActivated.signIn(nullptr);
    EXPECT_FALSE(notActivated.isSignedIn());

    DesktopGameServices usable({dir / "cloud", true, {}, {}, {}, {}});
    usable.configure({true});
    usable.activate();
    usable.signIn(nullptr);
    // Checked with no frameEnd in between: the signed-in state is set during signIn, and only
    // handlers wait for the end of the frame.
    EXPECT_TRUE(usable.isSignedIn());
}

// The process id of a process that has ended.
long endedProcess() {
    pid_t pid = fork();
    if (pid == 0) {
        // Ends the child at once, without running the exit handlers or flushing the buffers it
        // copied from the test process.
        _exit(0);
    }
    // Reaps the child. Until then it would remain as a zombie whose process id still exists.
    waitpid(pid, nullptr, 0);
    return pid;
}

// A write killed half-way leaves its temporary file in the folder, which a sync tool would carry
// to every machine. The game removes its own when the folder is next opened: every one whose
// writer has ended (or is this very game), and one of a running process once it is stale (it may
// be another game's write under way). Nothing but the exact names of its temporary files goes.
TEST(DesktopGameServices, TemporaryFilesOfKilledWritesGoWhenTheFolderIsNextOpened) {
    Account a;
    const std::string ended = std::to_string(endedProcess());
    // The parent waits for this test program, so its id belongs to a process that is running.
    const std::string running = std::to_string(getppid());
    const std::string self = std::to_string(getpid());
    const std::vector<std::string> left = {
        ".achievements.json.tmp-" + ended + "-0", ".leaderboards.json.tmp-" + ended + "-3",
        ".SavePower.save.tmp-" + ended + "-0", ".SavePower.save.tmp-" + self + "-7",
        ".Other_Game-2.save.tmp-" + ended + "-1"};
    // After the first, each name misses the pattern in one way: an unknown file, a counter that is
    // not a number, something after the counter, no leading dot, a space in the game's name.
    const std::vector<std::string> kept = {
        ".SavePower.save.tmp-" + running + "-0", // another game's write, under way
        ".notes.txt.tmp-" + ended + "-0",        // not a file of ours
        ".achievements.json.tmp-" + ended + "-x", ".SavePower.save.tmp-" + ended + "-0.part",
        "achievements.json.tmp-" + ended + "-0",  ".bad name.save.tmp-" + ended + "-0"};
    for (const auto& name : left) {
        test::writeBytes(a.folder / name, "half");
    }
    for (const auto& name : kept) {
        test::writeBytes(a.folder / name, "half");
    }
    // The Account's service opened the folder at its own sign-in, before these files existed. A
    // second service on the same folder stands for the next start.
    DesktopGameServices next{{a.folder, true, {}, {}, {}, {}}};
    next.configure({true});
    next.activate();
    next.signIn(nullptr);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(a.files(), expected);
    EXPECT_EQ(a.log.count("GameServices: removed 5 temporary file(s) left in " + a.folder.string() +
                          " by writes that were cut short"),
              1);
    // Stale, the running process's file goes at the next open of a saved game.
    setModifiedMs(a.folder / kept[0], 1'000'000);
    EXPECT_EQ(a.open().first, Status::Success);
    EXPECT_FALSE(fs::exists(a.folder / kept[0]));
    EXPECT_TRUE(fs::exists(a.folder / kept[1]));
}

// A child process saves two large versions in turn and is killed at some point of a save: the
// saved game is always one of them, whole.
TEST(AtomicFile, AKillDuringASaveLeavesTheOldOrTheNewFileWhole) {
    test::StorageTestDir dir;
    fs::path target = dir / "SavePower.save";
    // Each version is 512 << 10 = 524288 bytes of a single letter, so a truncated or mixed file
    // equals neither.
    const Bytes versions[2] = {Bytes(512 << 10, 'a'), Bytes(512 << 10, 'b')};
    std::string error;
    ASSERT_TRUE(writeFileAtomically(target, versions[0], error)) << error;
    for (int round = 0; round < 10; ++round) {
        // Cycles through 1, 2, 3 over the rounds. The name hides the system call, which is why
        // that is written ::kill below.
        int kill = 1 + round % 3;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            // The child never leaves this loop except by being killed or by _exit, so it cannot
            // run on into the test's own checks. It writes the 'b' version first, then alternates.
            for (int i = 1;; ++i) {
                std::string e;
                writeFileAtomically(target, versions[i % 2], e);
                char done = 1;
                if (write(pipeFds[1], &done, 1) != 1) {
                    _exit(1);
                }
            }
        }
        // With the parent's copy of the write end closed, a child that dies early makes read
        // return 0 instead of blocking for ever.
        close(pipeFds[1]);
        // Let it finish `kill` saves, then kill it while it is in the next one.
        char done = 0;
        for (int i = 0; i < kill; ++i) {
            ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing can still be changing the file when it
        // is read.
        waitpid(pid, &status, 0);
        close(pipeFds[0]);
        std::string content = test::readBytes(target);
        EXPECT_TRUE(content == std::string(versions[0].begin(), versions[0].end()) ||
                    content == std::string(versions[1].begin(), versions[1].end()))
            << "round " << round << ": " << content.size() << " bytes";
    }
}

TEST(CloudFolder, TellsConflictCopiesFromOtherFiles) {
    // The near misses each change one part: a longer game name, another extension, a temporary
    // file's name, or a middle part that is no conflict marker.
    const std::pair<const char*, bool> names[] = {
        {"SavePower.sync-conflict-20240501-101500-ABCDEFG.save", true},
        {"SavePower (laptop's conflicted copy 2024-05-01).save", true},
        {"SavePower.save", false},
        {"SavePowerX.sync-conflict-20240501-101500-ABCDEFG.save", false},
        {"SavePower.sync-conflict-20240501-101500-ABCDEFG.json", false},
        {".SavePower.save.tmp-1-0", false},
        {"SavePower.old.save", false},
    };
    for (const auto& [name, isCopy] : names) {
        EXPECT_EQ(isConflictCopyName(name, "SavePower", ".save"), isCopy) << name;
    }
}

} // namespace
} // namespace engine
