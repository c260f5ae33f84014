#include "TSCommandLine.h"

#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>

namespace {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Checks a --service value; on success fills the scheme and host[:port].
QString parseService(const QString& text, QString* scheme, QString* host)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString urlScheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (urlScheme != QLatin1String("http") && urlScheme != QLatin1String("https")))
        return QStringLiteral("--service takes an http or https URL with a host, not '%1'").arg(text);
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return QStringLiteral("--service takes only a scheme, a host and a port, not '%1'").arg(text);
    if (urlScheme == QLatin1String("http") && !isLoopbackHost(url.host()))
        return QStringLiteral("--service over plain http is only for a service on this machine "
                              "(127.0.0.1, ::1 or localhost); use https for '%1'")
            .arg(url.host());
    *scheme = urlScheme;
    QString authority = url.host().contains(QLatin1Char(':'))
        ? QLatin1Char('[') + url.host() + QLatin1Char(']')
        : url.host();
    if (url.port() != -1)
        authority += QLatin1Char(':') + QString::number(url.port());
    *host = authority;
    return {};
}

} // namespace

TSCommandLine TSCommandLine::parse(const QStringList& arguments)
{
    TSCommandLine line;
    auto fail = [&line](const QString& message) {
        line.action = Action::Error;
        line.error = message;
        return line;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            line.action = Action::Help;
            return line;
        }
        if (argument == QLatin1String("--version")) {
            line.action = Action::Version;
            return line;
        }
        if (argument == QLatin1String("--tablet") || argument == QLatin1String("--phone")) {
            const Form form = argument == QLatin1String("--tablet") ? Form::Tablet : Form::Phone;
            if (line.form != Form::Default && line.form != form)
                return fail(QStringLiteral("--tablet and --phone exclude each other"));
            line.form = form;
        } else if (argument == QLatin1String("--scale")) {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("--scale needs a value, 1 or 2"));
            const QString value = arguments.at(++i);
            if (value != QLatin1String("1") && value != QLatin1String("2"))
                return fail(QStringLiteral("--scale takes 1 or 2, not '%1'").arg(value));
            line.scale = value.toInt();
        } else if (argument == QLatin1String("--service")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
                return fail(QStringLiteral("--service needs a URL"));
            const QString problem = parseService(arguments.at(++i), &line.serviceScheme, &line.serviceHost);
            if (!problem.isEmpty())
                return fail(problem);
        } else if (argument == QLatin1String("--headless")) {
            line.headless = true;
        } else if (argument == QLatin1String("--output")) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
                return fail(QStringLiteral("--output needs a file name"));
            line.outputPath = arguments.at(++i);
        } else if (argument.startsWith(QLatin1String("-"))) {
            return fail(QStringLiteral("unknown option '%1'").arg(argument));
        } else if (argument.contains(QLatin1Char(':'))) {
            line.urls.append(argument);
        } else {
            return fail(QStringLiteral("unexpected argument '%1'").arg(argument));
        }
    }
    if (!line.outputPath.isEmpty() && !line.headless)
        return fail(QStringLiteral("--output is only for --headless"));
    if (line.headless && line.outputPath.isEmpty())
        line.outputPath = defaultOutputPath();
    return line;
}

QString TSCommandLine::serviceOrigin() const
{
    return serviceHost.isEmpty() ? QString() : serviceScheme + QStringLiteral("://") + serviceHost;
}

QString TSCommandLine::helpText()
{
    return QStringLiteral("Usage: tessary [options] [URL...]\n"
                          "\n"
                          "  --tablet         run in the tablet form (the default)\n"
                          "  --phone          run in the phone form\n"
                          "  --scale 1|2      pixels per point of the screen\n"
                          "  --headless       draw the first screen to a PNG file and exit\n"
                          "  --output FILE    the PNG of --headless (default tessary-first-screen.png)\n"
                          "  --service URL    talk to this service for this run (http only on\n"
                          "                   this machine, e.g. the demo service)\n"
                          "  --version        print the version and exit\n"
                          "  --help           print this help and exit\n"
                          "\n"
                          "URLs of the tessary: scheme are opened after launch, as links from\n"
                          "outside the application.\n"
                          "Files: data under $XDG_DATA_HOME/tessary, caches and the log files under\n"
                          "$XDG_CACHE_HOME/tessary (or all under $TESSARY_HOME when set).\n");
}
