/*
 * Builds short text lines about the machine: an operating system line from a name and version
 * numbers, the host name, and a screen size. On Unix the kernel name and release come from uname,
 * elsewhere from QSysInfo. ParseKernelRelease turns the release text into two numbers, which
 * FormatOperatingSystemLine prints.
 */
#include "core/system_info.h"

#include <QSysInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/utsname.h>
#endif

namespace velta::core {

// A line for the Other family stops at "name major.minor". The Windows families add the build, and
// the service pack text when it is not blank.
QString FormatOperatingSystemLine(OsFamily family, const QString& name, int major, int minor, int build,
                                  const QString& servicePack) {
    QString line = QStringLiteral("%1 %2.%3").arg(name, QString::number(major), QString::number(minor));
    if (family == OsFamily::Other)
        return line;
    if (family == OsFamily::Windows9x)
        build &= 0xFFFF; // the 9x family keeps its build in the low word
    if (!servicePack.trimmed().isEmpty())
        return line + QStringLiteral(" (Build %1: %2)").arg(QString::number(build), servicePack);
    return line + QStringLiteral(" (Build %1)").arg(build);
}

// For example, "6.5.0-14-generic" gives major 6 and minor 5, because the second dot ends the loop;
// a text starting with a non-digit gives 0.0. A part stops growing at 100000, so a long digit run
// cannot overflow int.
void ParseKernelRelease(const QString& release, int& major, int& minor) {
    major = 0;
    minor = 0;
    int* target = &major;
    for (QChar c : release) {
        // Only ASCII digits count; any other character with a digit value ends the parse.
        if (c.isDigit() && c.unicode() < 0x80) {
            if (*target < 100000)
                *target = *target * 10 + c.digitValue();
        } else if (c == u'.' && target == &major) {
            target = &minor;
        } else {
            break;
        }
    }
}

QString OperatingSystemLine() {
    // This name is kept if uname fails, and the empty release then gives version 0.0.
    QString name = QStringLiteral("Linux");
    QString release;
#ifdef Q_OS_UNIX
    struct utsname info {};
    if (uname(&info) == 0) {
        name = QString::fromLocal8Bit(info.sysname);
        release = QString::fromLocal8Bit(info.release);
    }
#else
    name = QSysInfo::kernelType();
    release = QSysInfo::kernelVersion();
#endif
    int major = 0;
    int minor = 0;
    ParseKernelRelease(release, major, minor);
    return FormatOperatingSystemLine(OsFamily::Other, name, major, minor);
}

QString ComputerName() {
    return QSysInfo::machineHostName();
}

// Puts the width, one fixed separator character and the height together, with no blanks between
// them.
QString ScreenSizeText(const QSize& size) {
    return QString::number(size.width()) + QChar(0x0445) + QString::number(size.height());
}

} // namespace velta::core
