// The body of a multipart form request ("multipart/form-data"): form fields and file parts,
// each with its part name, and for files a file name and a MIME type.
//
// Names and file names go into the parts' Content-Disposition headers; quotes and line breaks
// in them are percent-encoded so a part name can never add a header or a part of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace net {

class MultipartFormData {
public:
    struct Part {
        QString name;
        QString fileName; // empty for a form field
        QString mimeType; // empty for a form field
        QByteArray data;
    };

    /// An empty form with a fresh random boundary.
    MultipartFormData();

    /// Appends a form field.
    void appendPart(const QByteArray& data, const QString& name);
    /// Appends a file part with its data, part name, file name and MIME type.
    void appendPart(const QByteArray& data, const QString& name, const QString& fileName,
                    const QString& mimeType);

    const std::vector<Part>& parts() const { return parts_; }
    QByteArray boundary() const { return boundary_; }
    /// The Content-Type header of a request with this body, boundary included.
    QByteArray contentType() const;
    /// The body as it goes out: each part after the boundary line with its headers, then the
    /// closing boundary.
    QByteArray encoded() const;

private:
    QByteArray boundary_;
    std::vector<Part> parts_;
};

} // namespace net
