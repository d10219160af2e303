// Leaving root for the user "nobody" and coming back; see the header.
#include "tests/support/file_permissions.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

FilePermissionsApply::FilePermissionsApply() {
    if (geteuid() != 0)
        return;
    // The group first: once the user is not root, it could not change it.
    if (setresgid(kNobody, kNobody, 0) != 0 || setresuid(kNobody, kNobody, 0) != 0) {
        m_why = std::string("cannot leave root for the user nobody: ") + std::strerror(errno);
        m_bActive = false;
        if (setresgid(0, 0, 0) != 0)
            std::abort();
        return;
    }
    m_bSwitched = true;
}

FilePermissionsApply::~FilePermissionsApply() {
    if (!m_bSwitched)
        return;
    // Root again first: only root may give the group back.
    if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0)
        std::abort();
}
