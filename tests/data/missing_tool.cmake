# Fails a test whose tool was not found when the build was configured.
message(FATAL_ERROR "${PROGRAM} was not found when the build was configured. It comes with "
                    "the Debian package ${PACKAGE}: run scripts/deps.sh test, then configure again.")
