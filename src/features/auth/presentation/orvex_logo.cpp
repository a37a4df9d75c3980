/*
 * Paints the logo image centred in a widget of fixed height and sets up a rich-text title label.
 * The constructor loads the image, and paintEvent loads it again when the widget's pixel ratio no
 * longer equals m_loadedRatio. Both go through _load, which takes its file from assetFor. Size
 * hint and painting work in device-independent sizes, so neither depends on which file was read.
 */
#include "features/auth/presentation/orvex_logo.h"

#include "core/theme/app_theme.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace orvex {

namespace {

// Read with the format its name gives and nothing else: left to guess, Qt
// loads every image plugin to ask whether it reads the file, a good part of
// the program's start-up.
QPixmap loadImage(const QString &asset)
{
    QImageReader reader(asset, QFileInfo(asset).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

OrvexLogo::OrvexLogo(int height, const QString &asset, QWidget *parent)
    : QWidget(parent)
    , m_asset(asset)
    , m_height(height)
{
    setObjectName(QStringLiteral("orvexLogo"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _load(devicePixelRatioF());
}

QString OrvexLogo::assetFor(const QString &asset, int height, qreal devicePixelRatio)
{
    // A fractional ratio draws between two sizes: the original is scaled to it.
    const int pixels = qRound(height * devicePixelRatio);
    // Height 180 at ratio 1.25 is 225 pixels and looks for "_225"; height 30 gives 37.5, half a
    // pixel from 38, and stays with the original.
    if (qAbs(height * devicePixelRatio - pixels) >= 0.01)
        return asset;
    const QFileInfo info(asset);
    const QString sized = info.path() + QLatin1Char('/') + info.completeBaseName() +
                          QLatin1Char('_') + QString::number(pixels) + QLatin1Char('.') +
                          info.suffix();
    return QFileInfo::exists(sized) ? sized : asset;
}

void OrvexLogo::_load(qreal devicePixelRatio)
{
    // Stored even when the read fails, so a missing image is not read again at each paint.
    m_loadedRatio = devicePixelRatio;
    const QString drawn = assetFor(m_asset, m_height, devicePixelRatio);
    m_image = loadImage(drawn);
    // The original keeps the ratio it was read with, as its size serves just for the proportions.
    if (drawn != m_asset)
        m_image.setDevicePixelRatio(devicePixelRatio);
}

QSize OrvexLogo::sizeHint() const
{
    if (m_image.isNull())
        return {m_height, m_height};
    // A 600 by 200 image at height 180 hints 600 * 180 / 200 = 540 wide; the floor of 1 keeps the
    // divisor off zero.
    const QSizeF size = m_image.deviceIndependentSize();
    return {int(size.width() * m_height / qMax(1.0, size.height())), m_height};
}

void OrvexLogo::paintEvent(QPaintEvent *)
{
    if (devicePixelRatioF() != m_loadedRatio)
        _load(devicePixelRatioF());
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 900 by 300 image in a 400 by 180 widget is limited by the width: it becomes 400 by 133 and
    // starts 23 pixels down.
    const QSize target =
        m_image.deviceIndependentSize().toSize().scaled(size(), Qt::KeepAspectRatio);
    painter.drawPixmap(
        QRect(QPoint((width() - target.width()) / 2, (height() - target.height()) / 2), target),
        m_image);
}

OrvexLoginTitle::OrvexLoginTitle(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("loginTitle"));
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::RichText);
    setText(QStringLiteral("<span style=\"color:%1\">Solvane Orvex </span>"
                           "<span style=\"color:%2\">BI</span>")
                .arg(cssColor(brand::darkTeal), cssColor(brand::amber)));
    setFont(AppTheme::font(30, QFont::Bold));
    setStyleSheet(QStringLiteral("font-size: 30px; font-weight: 700;"));
}

} // namespace orvex
