// File permissions that really apply to the test. Tests run as root here,
// where a file's mode bits stop no read and no write; while an object of
// this class lives, a process started as root acts as the user "nobody" (its
// saved user id stays root, so it can come back), and the kernel checks
// permissions as it would for any user.
#pragma once

#include <string>

class FilePermissionsApply {
public:
    FilePermissionsApply();
    ~FilePermissionsApply();
    FilePermissionsApply(const FilePermissionsApply&) = delete;
    FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

    // False when the process could not leave root; Why() says why.
    bool Active() const { return m_bActive; }
    const std::string& Why() const { return m_why; }

private:
    bool m_bActive = true;
    bool m_bSwitched = false;
    std::string m_why;
};
