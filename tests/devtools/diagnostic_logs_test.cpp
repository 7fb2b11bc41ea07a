/*
 * Checks two writers of diagnostic files by producing output and reading it back from the data
 * folder. DebugRecorder holds the latest log lines in memory and writes them out on request, which
 * is tested for order, limit and lines arriving from several threads. CSVDebug appends rows
 * straight to a file whose name is built from the session and the trace, which is tested for its
 * format and for names that contain path characters.
 */
#include <fstream>
#include <set>
#include <thread>

#include "devtools/logs/csv_debug.h"
#include "devtools/logs/debug_recorder.h"
#include "engine/system/log.h"
#include "support/scene_test.h"

namespace orvex {
namespace {

class DiagnosticLogsTest : public SceneTest {
public:
    std::vector<std::string> Files(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        // Iterating over a folder that does not exist would throw, so a missing one counts as
        // empty.
        if (!std::filesystem::exists(folder)) return names;
        // The order of the entries is unspecified, so lines gathered from several files must not
        // be compared by position.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    /// Every line of every file in the folder.
    std::vector<std::string> Lines(const std::filesystem::path& folder) const {
        std::vector<std::string> lines;
        for (const std::string& name : Files(folder)) {
            std::ifstream file(folder / name);
            for (std::string line; std::getline(file, line);) lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path Recordings() const { return DataFolder() / "Recordings"; }
};

TEST_F(DiagnosticLogsTest, KeepsTheLatestLinesAndSavesThemOldestFirst) {
    DebugRecorder& recorder = Spawn<DebugRecorder>(R"({ "DebugRecorder": {} })");
    Step();
    recorder.ToggleLogRecording(true);
    recorder.ToggleLogRecording(true);
    SetLogEcho(false);
    for (int i = 0; i < 301; ++i) LogInfo("line {}", i);
    SetLogEcho(true);
    EXPECT_EQ(recorder.Count(), 300);

    std::string saved;
    const LogListener hearSave([&saved](LogLevel, std::string_view line) { saved = line; });
    recorder.SaveLogs();
    EXPECT_EQ(saved, "[DebugRecorder] Saved 300 logs");

    const std::vector<std::string> files = Files(Recordings());
    ASSERT_EQ(files.size(), 1U);
    EXPECT_THAT(files[0], testing::MatchesRegex("Log_[0-9]{8}_[0-9]{2}-[0-9]{2}-[0-9]{2}[.]txt"));
    // Each entry is the line, then a line of its empty stack trace.
    const std::vector<std::string> lines = Lines(Recordings());
    ASSERT_EQ(lines.size(), 600U);
    EXPECT_THAT(lines[0], testing::MatchesRegex("[(][0-9]{2}-[0-9]{2}-[0-9]{2}[)] \\[Log\\] - line 1 "));
    EXPECT_EQ(lines[1], " ");
    // Two lines per entry put the last of the 300 entries at index 2 * 299 = 598.
    EXPECT_THAT(lines[598], testing::EndsWith("[Log] - line 300 "));
    // Only the save's own line came since.
    EXPECT_EQ(recorder.Count(), 1);

    recorder.ToggleLogRecording(false);
    LogWarning("unheard");
    EXPECT_EQ(recorder.Count(), 1);
}

TEST_F(DiagnosticLogsTest, LosesNoLineThatFourThreadsWriteWhileItSaves) {
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 2000;
    // The limit is far above the 8000 lines written, so a missing line cannot be blamed on old
    // ones being dropped.
    DebugRecorder& recorder = Spawn<DebugRecorder>(R"({ "DebugRecorder": { "m_logRecordLength": 100000 } })");
    Step();
    recorder.ToggleLogRecording(true);
    SetLogEcho(false);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        // Captures t by value, because the loop changes it while the thread runs.
        writers.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) LogInfo("writer {} line {}", t, i);
        });
    }
    // These saves run while the writers are still logging. File names go down to the second only,
    // so several saves may share one, and none may overwrite what another wrote.
    for (int save = 0; save < 20; ++save) recorder.SaveLogs();
    for (std::thread& writer : writers) writer.join();
    // Collects what was logged after the last save in the loop. It must follow the joins, or late
    // lines would be missed.
    recorder.SaveLogs();
    SetLogEcho(true);

    // A multiset keeps repeats, so a line that was saved twice shows up as well as one that was
    // lost.
    std::multiset<std::string> heard;
    for (const std::string& line : Lines(Recordings())) {
        const size_t at = line.find("writer ");
        // Cuts off the time and level in front. The space that ends each entry stays, which is why
        // the text looked up below ends in one too.
        if (at != std::string::npos) heard.insert(line.substr(at));
    }
    EXPECT_EQ(heard.size(), static_cast<size_t>(kThreads * kLinesEach));
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLinesEach; ++i) {
            ASSERT_EQ(heard.count(fmt::format("writer {} line {} ", t, i)), 1U) << t << ' ' << i;
        }
    }
}

TEST_F(DiagnosticLogsTest, TraceRowsGoToOneFilePerSessionInsideTheDataFolder) {
    CsvSession session{.name = "Garden", .analyticsSessionId = "5f1c-77", .tick = 120, .isHost = true};
    CSVDebug trace("Fruit");
    std::vector<std::string> heard;
    {
        const LogListener listener([&heard](LogLevel, std::string_view line) { heard.emplace_back(line); });
        // An empty optional still takes up its column, so the row reads "120,pos,1,,7". The path
        // is announced on this first write.
        trace.Append(session, "pos", {1, std::nullopt, 7});
    }
    session.tick = 121;
    // Writes a bare line break without the tick.
    trace.EmptyLine(session);
    trace.Append(session, "speed", {2.5F, "fast"});
    EXPECT_EQ(trace.Path(), std::filesystem::absolute(DataFolder()) / "Garden_5f1c-77_Fruit_Server.csv");
    EXPECT_EQ(heard, std::vector<std::string>{"[CSVDebug] Writing to " + trace.Path().string()});
    std::ifstream file(trace.Path());
    std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(text, "120,pos,1,,7\n\n121,speed,2.5,fast\n");
}

TEST_F(DiagnosticLogsTest, AHostileSessionNameNamesNoOtherFile) {
    // A folder beside the data folder, outside the place where traces belong.
    const std::filesystem::path outside = DataFolder().parent_path() / (DataFolder().filename().string() + "-victim");
    std::filesystem::create_directories(outside);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // trace is written.
    std::ofstream(outside / "keep.csv") << "precious";
    // Used as it stands, this name would lead up one level and to the file just created.
    const std::string hostile = "../" + outside.filename().string() + "/keep.csv\\ *?:<>|";

    CsvSession session{.name = hostile, .analyticsSessionId = "1", .tick = 3, .isHost = false};
    CSVDebug trace("a/../b");
    trace.Append(session, "x");
    EXPECT_EQ(trace.Path().parent_path(), std::filesystem::absolute(DataFolder()));
    // Each dot, slash, space or symbol becomes one underscore: "../" gives three, and "a/../b"
    // gives "a____b". The nine in the middle are the eight characters after "csv" and the
    // separator before the session id.
    EXPECT_EQ(trace.Path().filename(),
              "___" + outside.filename().string() + "_keep_csv" + std::string(9, '_') + "1_a____b_Client.csv");
    std::ifstream kept(outside / "keep.csv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious");
    // This folder is not inside the data folder, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace orvex
