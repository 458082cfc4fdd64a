/*
 * Moves the family's options and statistics between their files and the window. The shell holds
 * the live copies of four fields of Opt: loading pushes them out, and saving pulls them back
 * before the write. Stats is changed in memory first and then saved whole. Write results go to the
 * shell to report, except that SaveFamilyOptions hands its result to the caller.
 */
#include "FamilyFiles.h"

#include "platform/ProgramFolder.h"

namespace korvane::klondike {

FamilyFiles::FamilyFiles(ShellWindow& window, OptionsLayout layout) : window_(window), layout_(layout) {
    tgStatistics = window_.Marks().add(VK_F7, ssNone);
}

std::string FamilyFiles::OptionsPath() const {
    return ProgramFile(std::string(window_.profile().program) + ".opt");
}

std::string FamilyFiles::StatisticsPath() const {
    return ProgramFile(std::string(window_.profile().program) + ".sts");
}

void FamilyFiles::LoadFamilyOptions() {
    const LoadedOptions loaded = LoadOptionsFile(OptionsPath(), layout_, window_.VoiceRate());
    window_.ReportWrite(loaded.written);
    Opt = loaded.options;
    window_.Options.music = Opt.Music;
    window_.Options.soundEffects = Opt.SoundEffects;
    window_.Options.voiceRate = Opt.VoiceRate;
    window_.Window.windowState = Opt.WindowState;
    window_.Marks().clearAll();
}

WriteResult FamilyFiles::SaveFamilyOptions() {
    Opt.Music = window_.Options.music;
    Opt.SoundEffects = window_.Options.soundEffects;
    Opt.VoiceRate = window_.Options.voiceRate;
    // Any state other than maximised, such as minimised, is stored as normal.
    Opt.WindowState = window_.Window.windowState == kWindowMaximised ? kWindowMaximised : kWindowNormal;
    return SaveOptionsFile(OptionsPath(), Opt, layout_);
}

void FamilyFiles::LoadFamilyStatistics() {
    const LoadedStatistics loaded = LoadStatistics(StatisticsPath());
    window_.ReportWrite(loaded.written, StatisticsFailedText);
    Stats = loaded.statistics;
}

bool FamilyFiles::RecordFamilyResult(int result) {
    // The result is counted before the write, so it stays in Stats when the write fails.
    Stats.RecordGameResult(result);
    return window_.ReportWrite(SaveStatistics(StatisticsPath(), Stats), StatisticsFailedText);
}

void FamilyFiles::SpeakFamilyStatistics() {
    if (window_.Marks().armed(tgStatistics)) {
        Stats = TStreakStatistics{};
        const WriteResult written = SaveStatistics(StatisticsPath(), Stats);
        // Disarmed here, so a third F7 speaks the statistics instead of resetting them again.
        window_.Marks().disarm(tgStatistics);
        window_.SayText("The statistics have been reset.");
        window_.ReportWrite(written, StatisticsFailedText);
        return;
    }
    for (const std::string& line : StatisticsLines(Stats)) window_.SayText(line);
    window_.SayText("Press F 7 again, to reset the statistics.");
    window_.Marks().arm(tgStatistics);
}

}  // namespace korvane::klondike
