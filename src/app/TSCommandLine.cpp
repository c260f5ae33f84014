#include "TSCommandLine.h"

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

QString TSCommandLine::helpText()
{
    return QStringLiteral("Usage: tessary [options] [URL...]\n"
                          "\n"
                          "  --tablet         run in the tablet form (the default)\n"
                          "  --phone          run in the phone form\n"
                          "  --scale 1|2      pixels per point of the screen\n"
                          "  --headless       draw the first screen to a PNG file and exit\n"
                          "  --output FILE    the PNG of --headless (default tessary-first-screen.png)\n"
                          "  --version        print the version and exit\n"
                          "  --help           print this help and exit\n"
                          "\n"
                          "URLs of the tessary: scheme are opened after launch, as links from\n"
                          "outside the application.\n"
                          "Files: data under $XDG_DATA_HOME/tessary, caches and the log files under\n"
                          "$XDG_CACHE_HOME/tessary (or all under $TESSARY_HOME when set).\n");
}
