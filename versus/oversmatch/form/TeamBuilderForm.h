// The team builder's window: the team name, the eleven-by-four matrix and the
// name-entry panel, shown modally over the main window. What the keys do is
// TeamBuilder's; this window draws it and speaks through the main window.
#pragma once

#include <QDialog>
#include <QLabel>
#include <array>
#include <map>
#include <memory>

#include "TeamBuilder.h"

namespace korvane {
class ShellWindow;
class ContentScaler;
}  // namespace korvane

namespace korvane::oversmatch {

inline constexpr int kBuilderWidth = 755;
inline constexpr int kBuilderHeight = 442;

class TfrmTeamBuilder : public QDialog, public BuilderHost {
public:
    TfrmTeamBuilder(ShellWindow& main, const std::string& teamsFolder);
    ~TfrmTeamBuilder() override;

    TeamBuilder& builder() { return builder_; }
    // A key released in the window (tests call it directly).
    void HandleKey(const KeyEvent& key) { builder_.FormKeyUp(key); }
    QLabel* cell(int row, int col) const { return cells_[std::size_t(row - 1)][std::size_t(col - 1)]; }
    QLabel* teamNamePanel() const { return pnlTeamName; }
    QLabel* nameEntryPanel() const { return pnlNameEntry; }
    bool maximised() const { return maximised_; }

    // ---- BuilderHost ----
    void Say(const std::string& text) override;
    void SayAndWait(const std::string& text) override;
    void RepeatLastText() override;
    void Redraw() override;
    void ShowNameEntry(const std::string& caption) override;
    void HideNameEntry() override;
    void ToggleWindowSize() override;
    void ShowHelp(bool teamBuilderPage) override;
    void Close() override { accept(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centreNameEntry();

    ShellWindow& main_;
    TeamBuilder builder_;
    QWidget* pnlMain = nullptr;
    QLabel* pnlTeamName = nullptr;
    QLabel* pnlNameEntry = nullptr;
    std::array<std::array<QLabel*, 4>, kPlayers> cells_{};
    std::unique_ptr<ContentScaler> scaler_;
    std::map<int, ShiftState> pressedWith_;
    bool maximised_ = false;
    bool created_ = false;
};

}  // namespace korvane::oversmatch
