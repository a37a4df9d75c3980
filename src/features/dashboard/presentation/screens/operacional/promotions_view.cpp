/*
 * Draws a promotion as an expandable tile: a header with title and switch, and a body with its
 * details and products. PromotionTile hands its base a ready header and a function that builds the
 * body from the stored promotion. The body consists of InfoRow lines, which arrange label and
 * value by width, and PromotionProductTile entries. The tiles change no data themselves: a toggled
 * switch or a pressed edit button leaves as a signal, and the shown state stays as loaded. Whether
 * a promotion can be edited comes from the rules in price_items.
 */
#include "features/dashboard/presentation/screens/operacional/promotions_view.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/flow_layout.h"
#include "core/ui/icon_button.h"
#include "core/ui/material_icon.h"
#include "core/ui/switch_button.h"
#include "features/dashboard/presentation/operacional_formatters.h"
#include "features/dashboard/presentation/screens/operacional/operacional_section_card.h"
#include "features/dashboard/presentation/screens/operacional/price_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex::detail {

using namespace operacional;

namespace {

// Pixels. The label column is 42 % of the row up to this cap, which takes effect from a width of
// 358.
constexpr int kLabelColumnMax = 150;
// Characters, not pixels: the longest value that is still set against the right edge.
constexpr int kShortValue = 28;
// Pixels between label and value when they stand one above the other.
constexpr int kRowGap = 2;

const QString kEditableTip = QStringLiteral("Ativar ou desativar promocao");
const QString kReadOnlyTip = QStringLiteral("Promocao somente para consulta");

// The labels share one object name, so a lookup by that name finds all the price texts of a tile.
// QColor::name() gives the colour without its alpha, so a translucent colour would come out
// opaque.
QLabel *coloured(const QString &text, QRgb color, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("promotionPriceText"));
    label->setTextFormat(Qt::PlainText);
    QFont font = AppTheme::font(typeSize::small + 1, bold ? QFont::Bold : QFont::Normal);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(color).name()));
    return label;
}

} // namespace

// The row has no layout: resizeEvent places both labels by hand, using the same rectangles from
// which heightForWidth computes the height.
InfoRow::InfoRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
    , m_value(new QLabel(value, this))
{
    setObjectName(QStringLiteral("promotionInfoRow"));
    m_label->setFont(AppTheme::font(typeSize::small));
    m_label->setStyleSheet(themed(QStringLiteral("color: {slate};")));
    m_value->setTextFormat(Qt::PlainText); // a promotion's type, as the answer gives it
    m_value->setWordWrap(true);
    m_value->setFont(AppTheme::font(typeSize::small + 1, QFont::DemiBold));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With no layout inside, this flag is what makes the parent's layout ask heightForWidth.
    // Without it a wrapped value could be cut off.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString InfoRow::label() const
{
    return m_label->text();
}

QString InfoRow::value() const
{
    return m_value->text();
}

// Side by side, a width of 300 gives the label 126 pixels, while 400 would give 168 and is held at
// 150. On a narrow row the label takes the full width.
QRect InfoRow::labelRect(int width) const
{
    if (width >= kSideBySideFrom) {
        const int column = std::min(int(width * 0.42), kLabelColumnMax);
        return {0, 0, column, m_label->sizeHint().height()};
    }
    return {0, 0, width, m_label->sizeHint().height()};
}

// Side by side, the value starts 12 pixels after the label and takes the rest: at 400 the label
// has 150, so the value begins at 162 and is 238 wide. On a narrow row it goes below the label at
// full width. Its height follows from the wrapped text at that width.
QRect InfoRow::valueRect(int width) const
{
    if (width >= kSideBySideFrom) {
        const QRect label = labelRect(width);
        const int valueWidth = width - label.width() - 12;
        return {label.width() + 12, 0, valueWidth, m_value->heightForWidth(valueWidth)};
    }
    return {0, m_label->sizeHint().height() + kRowGap, width, m_value->heightForWidth(width)};
}

// QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence the +
// 1; the 6 is space below the row. With heights of 16 and 34 side by side, the bottoms are 15 and
// 33, and the row is 33 + 1 + 6 = 40 high.
int InfoRow::heightForWidth(int width) const
{
    const QRect value = valueRect(width);
    return std::max(labelRect(width).bottom(), value.bottom()) + 1 + 6;
}

// The height depends on the width, so the hint has to assume one; the real height comes from
// heightForWidth.
QSize InfoRow::sizeHint() const
{
    return {400, heightForWidth(400)};
}

QSize InfoRow::minimumSizeHint() const
{
    return {120, m_label->sizeHint().height()};
}

// Has to use the rectangles heightForWidth measured, or the value would not fit the height the row
// was given.
void InfoRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    m_label->setGeometry(labelRect(w));
    m_value->setGeometry(valueRect(w));
    // Only short values beside their label go to the right edge. A value of 28 characters does,
    // one of 29 is set left, as is any value standing below its label.
    const bool right = w >= kSideBySideFrom && m_value->text().size() <= kShortValue;
    m_value->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

// Builds everything once from the product given; the tile keeps only the price labels and the edit
// button, not the product, so a change in prices needs a new tile.
PromotionProductTile::PromotionProductTile(const PromotionProduct &product,
                                           bool editable,
                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("promotionProductTile"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *name = new QLabel(product.productName, this);
    name->setObjectName(QStringLiteral("promotionProductName"));
    name->setTextFormat(Qt::PlainText);
    name->setFont(AppTheme::font(typeSize::body, QFont::Bold));
    name->setWordWrap(true);
    // Room for two lines of the name and 2 pixels to spare; a longer name is cut there instead of
    // making the tile grow.
    name->setMaximumHeight(QFontMetrics(name->font()).lineSpacing() * 2 + 2);
    texts->addWidget(name);
    auto *code = new QLabel(QStringLiteral("Código: ") + product.productCode, this);
    code->setTextFormat(Qt::PlainText);
    code->setFont(AppTheme::font(typeSize::small));
    code->setStyleSheet(themed(QStringLiteral("color: {slate};")));
    texts->addWidget(code);
    auto *pricesBox = new QWidget(this);
    auto *prices = new FlowLayout(pricesBox, 12);
    prices->setContentsMargins(0, 2, 0, 0);
    m_prices.append(coloured(QStringLiteral("Padrão ") + formatCurrency(product.standardPrice),
                             brand::slate,
                             false,
                             pricesBox));
    m_prices.append(coloured(QStringLiteral("Promoção ") + formatCurrency(product.promotionPrice),
                             brand::teal,
                             true,
                             pricesBox));
    const double variation = promotionVariation(product);
    // Zero means either an unchanged price or no standard price, and both go without a percentage.
    // Negative is a price cut and shown green, positive is a rise and shown red.
    if (variation != 0)
        m_prices.append(coloured(
            formatPercent(variation), variation < 0 ? brand::green : brand::red, true, pricesBox));
    // Both conditions are needed: the status says a change is waiting, and pendingPrice must hold
    // a value before it is read with `*`.
    if (product.hasPendingStatus() && product.pendingPrice)
        m_prices.append(
            coloured(QStringLiteral("Solicitado ") + formatCurrency(*product.pendingPrice),
                     brand::amber,
                     true,
                     pricesBox));
    // The labels go in as they were appended, so priceTexts() lists them in the order seen:
    // standard, promotion, then the variation and the requested price where present.
    for (QLabel *label : std::as_const(m_prices))
        prices->addWidget(label);
    texts->addWidget(pricesBox);
    row->addLayout(texts, 1);
    auto *edit =
        new IconButton(QStringLiteral("edit"),
                       editable ? QStringLiteral("Alterar preço promocional") : kReadOnlyTip,
                       this);
    edit->setObjectName(QStringLiteral("promotionProductEdit"));
    edit->setDiameter(36);
    edit->setIconPixelSize(20);
    // A disabled button sends no clicks, so a read-only promotion never asks for an edit from
    // here; the tooltip says why.
    edit->setEnabled(editable);
    connect(edit, &QAbstractButton::clicked, this, &PromotionProductTile::editRequested);
    row->addWidget(edit, 0, Qt::AlignTop);
    m_edit = edit;
}

QStringList PromotionProductTile::priceTexts() const
{
    QStringList texts;
    for (const QLabel *label : m_prices)
        texts.append(label->text());
    return texts;
}

void PromotionProductTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel inset puts the one pixel line on pixel centres. Without it the antialiased
    // border would blur over two pixels and lose its outer half at the widget's edge.
    path.addRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::input, radius::input);
    painter.fillPath(path, QColor(248, 250, 252));
    painter.setPen(QPen(QColor::fromRgba(brand::border), 1));
    painter.drawPath(path);
}

// The order of initialisation matters. The base comes first, so buildHeader must work from the
// parameter, as m_promotion does not exist yet; only then is the parameter moved into the member.
// The body function reads m_promotion and so must not run before the constructor has set it. The
// switch is found by the object name buildHeader gives it, so the two names have to stay equal.
PromotionTile::PromotionTile(PricePromotion promotion, QWidget *parent)
    : ExpandableTile(
          buildHeader(promotion), [this] { return buildBody(); }, parent)
    , m_promotion(std::move(promotion))
    , m_switch(header()->findChild<Switch *>(QStringLiteral("promotionSwitch")))
{
    setObjectName(QStringLiteral("promotionTile"));
    // The store id is part of the key, so the same promotion id in two stores gives two keys.
    setKey(QStringLiteral("promotion/") + m_promotion.storeId + QLatin1Char('/') +
           m_promotion.promotionId);
    connect(static_cast<Switch *>(m_switch),
            &Switch::toggleRequested,
            this,
            &PromotionTile::statusChangeRequested);
    // The frame's colour depends on isExpanded(), so paintEvent has to run again when that
    // changes.
    connect(this, &ExpandableTile::expandedChanged, this, [this] { update(); });
}

// Reads only its argument, since it runs before the tile's own members are set.
QWidget *PromotionTile::buildHeader(const PricePromotion &promotion)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("promotionTileHeader"));
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(2, 2, 0, 2);
    row->setSpacing(12);
    auto *offer = new QLabel(content);
    offer->setPixmap(iconPixmap(QStringLiteral("local_offer"),
                                24,
                                QColor::fromRgba(brand::teal),
                                content->devicePixelRatioF()));
    row->addWidget(offer);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new ElidedLabel(promotion.description, content);
    title->setObjectName(QStringLiteral("promotionTitle"));
    title->setFont(AppTheme::font(typeSize::body, QFont::Bold));
    texts->addWidget(title);
    // The number is the count the promotion states, not the length of its product list, which may
    // be empty while the count is not.
    auto *subtitle =
        new ElidedLabel(promotion.storeName + QStringLiteral(" - ") +
                            QString::number(promotion.productCount) + QStringLiteral(" produtos"),
                        content);
    subtitle->setObjectName(QStringLiteral("promotionSubtitle"));
    subtitle->setFont(AppTheme::font(typeSize::small));
    QPalette muted = subtitle->palette();
    muted.setColor(QPalette::WindowText, QColor::fromRgba(brand::slate));
    subtitle->setPalette(muted);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    auto *toggle = new Switch(content);
    toggle->setObjectName(QStringLiteral("promotionSwitch"));
    toggle->setKnobColor(QColor::fromRgba(brand::green));
    toggle->setChecked(promotion.active);
    // Stricter than the rule for the product prices: besides the type, the promotion needs an id
    // and a store id before it can be switched.
    toggle->setEnabled(canSwitchPromotion(promotion));
    const QString tip = isEditablePromotion(promotion) ? kEditableTip : kReadOnlyTip;
    toggle->setText(tip);
    toggle->setToolTip(tip);
    toggle->setAccessibleName(tip);
    // The switch keeps showing the loaded state until a reload brings the new one.
    toggle->setAutoToggle(false);
    row->addWidget(toggle);
    return content;
}

// Only the type decides what is editable here, and the answer goes to all product tiles alike. It
// sets the origin line, the edit buttons and the closing note, so these agree with one another.
QWidget *PromotionTile::buildBody()
{
    const bool editable = isEditablePromotion(m_promotion);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("promotionTileBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(2, 0, 2, 2);
    column->setSpacing(8);
    column->addWidget(new InfoRow(QStringLiteral("Tipo"), m_promotion.type, body));
    column->addWidget(new InfoRow(QStringLiteral("Período"),
                                  formatShortDate(m_promotion.startDate) + QStringLiteral(" - ") +
                                      formatShortDate(m_promotion.endDate),
                                  body));
    column->addWidget(new InfoRow(QStringLiteral("Origem"),
                                  editable ? QStringLiteral("Manual editavel")
                                           : QStringLiteral("Somente consulta"),
                                  body));
    if (!m_promotion.products.isEmpty()) {
        auto *heading = new QLabel(QStringLiteral("Produtos da promoção"), body);
        heading->setObjectName(QStringLiteral("promotionProductsHeading"));
        heading->setFont(AppTheme::font(typeSize::body, QFont::Bold));
        column->addWidget(heading);
        // At most kMaxProducts tiles are made, which bounds the widgets a large promotion creates;
        // products beyond that are not listed.
        const qsizetype shown = std::min<qsizetype>(m_promotion.products.size(), kMaxProducts);
        for (qsizetype i = 0; i < shown; ++i) {
            const PromotionProduct &product = m_promotion.products.at(i);
            auto *tile = new PromotionProductTile(product, editable, body);
            // The lambda holds its own copy of the product, so the signal carries what the tile
            // shows and does not depend on a reference into the list.
            connect(tile, &PromotionProductTile::editRequested, this, [this, product] {
                emit productEditRequested(product);
            });
            column->addWidget(tile);
        }
    } else {
        // An empty list has two meanings, told apart by the stated count: 0 says the promotion has
        // no products, while 12 says there are some that have not been loaded yet.
        column->addWidget(makeOperacionalEmptyState(
            m_promotion.productCount < 1
                ? QStringLiteral("Nenhum produto encontrado nesta promoção.")
                : QStringLiteral("Produtos da promoção ainda não carregados no DataPier."),
            QStringLiteral("inventory_2"),
            180,
            body));
    }
    if (!editable) {
        auto *note =
            new QLabel(QStringLiteral("Somente promocoes do tipo NR permitem ajuste manual. "
                                      "Esta promocao fica apenas para consulta."),
                       body);
        note->setObjectName(QStringLiteral("promotionReadOnlyNote"));
        note->setWordWrap(true);
        note->setFont(AppTheme::font(typeSize::small, QFont::Bold));
        note->setStyleSheet(themed(QStringLiteral("color: {amber};")));
        column->addWidget(note);
    }
    return body;
}

void PromotionTile::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class paints. A widget can have only
        // one active painter at a time, so without the block a painter opened by the base would
        // fail to start.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(
            QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::card - 2, radius::card - 2);
        painter.fillPath(path, QColor::fromRgba(brand::surface));
        painter.setPen(
            QPen(isExpanded() ? tinted(brand::teal, 0.35) : QColor::fromRgba(brand::border), 1));
        painter.drawPath(path);
    }
    // The hover tint and the focus ring over the frame.
    ExpandableTile::paintEvent(event);
}

} // namespace orvex::detail
