// The demo options as a person types them in a shell: a run records or
// plays a file the line names, relative paths lead from the folder the
// program is started in, and the paths the program reports use '/'.
#include "tests/game/main/program_child.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Game {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The product name as the error output and the data folder's name show it.
const std::string kProductUtf8 = "\xD0\xA2\xD1\x8E\xD0\xB2\xD0\xB5\xD0\xBB\xD0\xB8\xD0\xBD";

class DemoOptionsTest : public ProgramChildTest {
protected:
    std::string DataFolder() { return Home() + "/data/" + kProductUtf8; }
};

TEST_F(DemoOptionsTest, ALineThatNamesNoDemoFileOrAsksToRecordAndPlayIsRefusedBeforeAnyOptionActs) {
    LinkArchive();
    // A numbered demo that a recording asked for by number would prune.
    const std::string numbered = DataFolder() + "/kavoapp1.dmo";
    std::filesystem::create_directories(DataFolder());
    std::ofstream(numbered) << "an older demo";
    const std::string needsFile = "needs a demo file: add -demofile= and the file's path.";
    const std::string namesNoFile =
        "The option -demofile= names no file: write the demo file's path after the equals sign.";
    const std::string together = "cannot be used together: a run either records a demo or plays one.";
    struct Case {
        std::vector<std::string> options;
        std::string text;
    } cases[] = {
        {{"-play"}, "The option -play " + needsFile},
        {{"-record"}, "The option -record " + needsFile},
        {{"-play", "-demofile="}, namesNoFile},
        {{"-demofile="}, namesNoFile},
        {{"-record", "-play", "-demofile=" + WorkFolder() + "/x.dmo"}, "The options -record and -play " + together},
        {{"-demofile=" + WorkFolder() + "/x.dmo", "-play", "-record"}, "The options -record and -play " + together},
        {{"-recnum=1", "-playnum"}, "The options -recnum and -playnum " + together},
        {{"-play", "-recnum=1"}, "The options -recnum and -play " + together},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const Outcome outcome = Run(c.options);
        EXPECT_TRUE(outcome.ExitedWith(1)) << outcome.status << outcome.err;
        EXPECT_THAT(outcome.err, HasSubstr(kProductUtf8 + ": " + c.text));
        EXPECT_THAT(outcome.out, Not(HasSubstr("Loading finished")));
        // Nothing recorded, nothing pruned.
        EXPECT_EQ(FilesEndingIn(Platform().Folder(), ".dmo"), std::vector<std::string>{numbered});
    }
}

TEST_F(DemoOptionsTest, RelativeDemoPathsLeadFromTheStartFolderAndEveryReportedPathUsesSlashes) {
    LinkArchive();
    // A folder with a Cyrillic name, as the program's own data folder has.
    mStartFolder = WorkFolder() + "/\xD0\xB4\xD0\xB5\xD0\xBC\xD0\xBE";
    std::filesystem::create_directories(mStartFolder + "/fx");
    const std::string recorded = mStartFolder + "/fx/half.dmo";

    const Outcome recording = Run({"-record", "-demofile=fx/half.dmo"});
    ASSERT_TRUE(recording.ExitedWith(0)) << recording.status << recording.err;
    EXPECT_EQ(FilesEndingIn(Platform().Folder(), ".dmo"), std::vector<std::string>{recorded});

    struct Case {
        std::vector<std::string> options;
        int status;
        std::string text; // on the error output
    } cases[] = {
        {{"-play", "-demofile=fx/half.dmo"}, 0, ""},
        {{"-play", "-demofile=./fx/../fx/half.dmo"}, 0, ""},
        {{"-play", "-demofile=fx\\half.dmo"}, 0, ""},
        {{"-play", "-demofile=fx/none.dmo"}, 1, "Demo file not found: " + mStartFolder + "/fx/none.dmo"},
        {{"-play", "-demofile=fx\\none.dmo"}, 1, "Demo file not found: " + mStartFolder + "/fx/none.dmo"},
        {{"-play", "-demofile=" + mStartFolder + "/none.dmo"}, 1, "Demo file not found: " + mStartFolder + "/none.dmo"},
        // Numbered demos live in the data folder; with none there, the newest is number 0.
        {{"-playnum"}, 1, "Demo file not found: " + DataFolder() + "/kavoapp0.dmo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const Outcome outcome = Run(c.options);
        EXPECT_TRUE(outcome.ExitedWith(c.status)) << outcome.status << outcome.err;
        if (c.status == 0) {
            EXPECT_THAT(outcome.out, HasSubstr("Loading finished"));
        } else {
            EXPECT_THAT(outcome.err, HasSubstr(kProductUtf8 + ": " + c.text));
        }
        EXPECT_THAT(outcome.err, Not(HasSubstr("\\")));
    }
}

} // namespace
} // namespace Game
