// The recent-file list: kept in the per-user settings under the settings key
// and the application's name, at most nMaxMRU entries, most recent first.
// Settings that cannot be used safely (not a regular file, a lock that is
// never free) are given up with a warning: the program runs without them.
#include "framework/app.h"

#include "framework/internal/app_state.h"
#include "framework/internal/framework_side.h"
#include "framework/internal/fwqt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace fw {
namespace {

// Keeps the list in AppState while the program runs and moves it to and from QSettings as numbered
// string values. Loading replaces the list in memory and saving rewrites the whole stored group;
// the edits in between touch memory alone and schedule idle work. Menu commands find their entry
// by their distance from ID_FILE_MRU_FILE1.
const QString kSection = QStringLiteral("Recent File List");

QString EntryKey(UINT n) {
    return QStringLiteral("File%1").arg(n);
}

// How long a save waits for another process's lock on the settings.
constexpr int kLockWaitMs = 3000;

void Warn(const QString& text) {
    std::fputs(QStringLiteral("%1: %2\n")
                   .arg(QCoreApplication::applicationName(), text)
                   .toLocal8Bit()
                   .constData(),
               stderr);
    std::fflush(stderr);
}

// Where QSettings keeps a user's settings for this key and name.
QString SettingsPath(CWinApp* pApp) {
    const AppState& state = FrameworkSide::State(*pApp);
    const QString app = ToQ(pApp->m_pszAppName);
    const QString org = state.registryKey.empty() ? app : ToQ(state.registryKey.c_str());
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + org + QLatin1Char('/') + app + QStringLiteral(".conf");
}

// The settings, or nothing when they are given up; what, for the warning:
// "read" or "kept".
std::unique_ptr<QSettings> Settings(CWinApp* pApp, const char* what) {
    const QString path = SettingsPath(pApp);
    // A FIFO would block the open until a writer came.
    if (IsNoRegularFile(path)) {
        Warn(QStringLiteral("the settings file %1 is not a regular file; the recent-file list is "
                            "not %2")
                 .arg(path, QLatin1String(what)));
        return nullptr;
    }
    // Fixed to the file checked: QSettings' own lookup would read fallback
    // files beside it as well.
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// QSettings waits for its lock on the file without end when it writes: the
// lock is tried here first, for a bounded time. A lock that is no regular
// file is never free.
bool CanLock(const QString& settingsPath) {
    const QString lockPath = settingsPath + QStringLiteral(".lock");
    bool bFree = false;
    if (!IsNoRegularFile(lockPath)) {
        // The lock goes beside the file, in a folder QSettings would make.
        QDir().mkpath(QFileInfo(settingsPath).path());
        QLockFile lock(lockPath);
        bFree = lock.tryLock(kLockWaitMs);
    }
    if (!bFree)
        Warn(QStringLiteral("the settings file %1 stays locked (%2); the recent-file list is not "
                            "kept")
                 .arg(settingsPath, lockPath));
    return bFree;
}

} // namespace

void LoadRecentFiles(CWinApp* pApp) {
    AppState& state = FrameworkSide::State(*pApp);
    state.recentFiles.clear();
    const auto settings = Settings(pApp, "read");
    if (!settings)
        return;
    // A damaged file reads as no entries; a value of another type is skipped.
    settings->beginGroup(kSection);
    for (UINT n = 1; n <= state.nMaxMRU; ++n) {
        const QVariant value = settings->value(EntryKey(n));
        if (value.typeId() != QMetaType::QString)
            continue;
        const std::string path = FromQ(value.toString());
        if (!path.empty() && std::find(state.recentFiles.begin(), state.recentFiles.end(), path) ==
                                 state.recentFiles.end())
            state.recentFiles.push_back(path);
    }
}

void SaveRecentFiles(CWinApp* pApp) {
    const AppState& state = FrameworkSide::State(*pApp);
    const auto settings = Settings(pApp, "kept");
    if (!settings || !CanLock(settings->fileName()))
        return;
    settings->remove(kSection);
    settings->beginGroup(kSection);
    for (std::size_t i = 0; i < state.recentFiles.size(); ++i)
        settings->setValue(EntryKey(static_cast<UINT>(i + 1)), ToQ(state.recentFiles[i].c_str()));
    settings->endGroup();
    settings->sync();
}

} // namespace fw

void CWinApp::AddToRecentFileList(const char* lpszPathName) {
    fw::AppState& state = *m_pState;
    if (state.nMaxMRU == 0 || !lpszPathName || !*lpszPathName)
        return;
    // Duplicates are found by comparing text, so a relative path is made absolute first.
    const std::string path = fw::FromQ(QFileInfo(fw::ToQ(lpszPathName)).absoluteFilePath());
    auto& list = state.recentFiles;
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (list.size() > state.nMaxMRU)
        list.resize(state.nMaxMRU);
    fw::ScheduleIdle();
}

int CWinApp::GetRecentFileCount() const {
    return static_cast<int>(m_pState->recentFiles.size());
}

CString CWinApp::GetRecentFile(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetRecentFileCount())
        return CString();
    return CString(m_pState->recentFiles[static_cast<std::size_t>(nIndex)]);
}

void CWinApp::OnOpenRecentFile(UINT nID) {
    // An id below the first one wraps in the unsigned subtraction and turns negative in the cast,
    // which the check below rejects.
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= GetRecentFileCount())
        return;
    // A copy, not a reference: opening may reorder the list, and the erase below moves elements
    // while still comparing with path.
    const std::string path = m_pState->recentFiles[static_cast<std::size_t>(nIndex)];
    // An entry that cannot be opened has had its message and leaves the list.
    if (!OpenDocumentFile(path.c_str())) {
        auto& list = m_pState->recentFiles;
        list.erase(std::remove(list.begin(), list.end(), path), list.end());
        fw::ScheduleIdle();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    pCmdUI->Enable(static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FILE1) < GetRecentFileCount());
}
