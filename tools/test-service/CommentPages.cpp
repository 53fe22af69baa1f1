/*
 * Answers the page and the form post of an item's comments from lists held in memory. answer()
 * takes the item's id from the path; a POST adds to that id's list and redirects, a GET renders
 * the list through page(). Any other path or method gets no answer, which leaves the request to
 * the caller.
 */
#include "tools/test-service/CommentPages.h"

#include <QRegularExpression>
#include <QString>
#include <QUrlQuery>

namespace testservice {
namespace {

const QRegularExpression& commentsPath() {
    // At most 15 digits, so the id fits a long long and toLongLong() cannot overflow. What
    // precedes "contents" may be of any depth, or absent.
    static const QRegularExpression path(
        QStringLiteral("^/(?:.*/)?contents/([0-9]{1,15})/comments$"));
    return path;
}

// The "comment" field of a form as a browser posts it (application/x-www-form-urlencoded).
QString postedComment(const std::string& body) {
    QString form = QString::fromUtf8(body);
    // Done before the percent decoding, or a typed plus would be lost: "a+b%2Bc" becomes "a b%2Bc"
    // here and "a b+c" below.
    form.replace(u'+', u' ');
    return QUrlQuery(form).queryItemValue(QStringLiteral("comment"), QUrl::FullyDecoded);
}

std::string page(const std::vector<std::string>& comments) {
    QString list;
    // Escaped one by one, so that markup typed into a comment shows as text while the list's own
    // tags stay markup.
    for (const std::string& comment : comments)
        list += QStringLiteral("<li class=\"comment\">%1</li>\n")
                    .arg(QString::fromStdString(comment).toHtmlEscaped());
    if (comments.empty())
        list = QStringLiteral("<li class=\"empty\">No comments yet.</li>\n");
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width\">"
               "<title>Comments</title><style>"
               "body{font-family:sans-serif;margin:16px;color:#1b1b1b}"
               "ul{list-style:none;padding:0}li{padding:8px 0;border-bottom:1px solid #ddd}"
               "input{width:100%;box-sizing:border-box;padding:8px;font-size:16px}"
               "</style></head><body>\n<h1>Comments</h1>\n<ul id=\"comments\">\n%1</ul>\n"
               "<form method=\"post\"><input name=\"comment\" autofocus maxlength=\"%2\" "
               "placeholder=\"Write a comment\" autocomplete=\"off\"></form>\n</body></html>\n")
        .arg(list)
        .arg(CommentPages::longestComment)
        .toStdString();
}

} // namespace

std::optional<Response> CommentPages::answer(const RecordedRequest& request) {
    const QRegularExpressionMatch match =
        commentsPath().match(QString::fromStdString(request.path));
    if (!match.hasMatch())
        return std::nullopt;
    // The lookup creates an empty list for an id seen for the first time, so no item is unknown.
    std::vector<std::string>& comments = comments_[match.captured(1).toLongLong()];
    if (request.method == "POST") {
        // Trimmed before it is cut, so spaces around the text do not use up the limit. A comment
        // of spaces alone is dropped, but still answered with the redirect.
        const QString comment = postedComment(request.body).trimmed().left(longestComment);
        if (!comment.isEmpty())
            comments.push_back(comment.toStdString());
        return Response{303, "", "text/html; charset=utf-8", {{"Location", request.path}}};
    }
    if (request.method != "GET")
        return std::nullopt;
    return Response{200, page(comments), "text/html; charset=utf-8", {}};
}

} // namespace testservice
