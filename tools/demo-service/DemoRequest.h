#pragma once

#include <httplib.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <string>

// A request's values read and checked the same way by every endpoint: the query and, for a form
// body, the form's pairs as well (the server inflates a compressed body and adds a form's pairs to
// the query's before this). A malformed value
// makes the request bad; unknown names are never looked at.
class DemoRequest {
public:
    explicit DemoRequest(const httplib::Request& request);
    // A request whose body the endpoint read itself (a body larger than the server takes as a form).
    DemoRequest(const httplib::Request& request, std::string body);

    const std::string& body() const { return body_; }

    QString value(const char* name) const;
    QStringList values(const char* name) const;
    bool has(const char* name) const;
    // An unsigned decimal within max; none when absent; bad() is set when malformed.
    std::optional<quint32> unsignedValue(const char* name, quint32 max = 0xffffffffu);
    // A path segment (the user id of "…/<id>") as an unsigned decimal.
    std::optional<quint32> pathUnsigned(int match);
    // A required non-empty value; bad() is set when it is missing.
    QString required(const char* name);

    bool bad() const { return !problem_.isEmpty(); }
    const QString& problem() const { return problem_; }
    void setProblem(const QString& problem)
    {
        if (problem_.isEmpty())
            problem_ = problem;
    }

    // Reads a body the server would refuse as a form (it takes 8 KiB of one), inflated, up to max
    // bytes; none when it is longer or cannot be read.
    static std::optional<std::string> readBody(const httplib::ContentReader& reader, std::size_t max);

    // Answers 400 with the problem as a service error dictionary.
    static void answerBad(httplib::Response& response, const QString& problem);
    // Answers 200 with compact JSON.
    static void answerJSON(httplib::Response& response, const std::string& json, int status = 200);

private:
    const httplib::Request& request_;
    std::string body_;
    QString problem_;
};
