/*
 * Builds the body of a modal that asks for a new regular or promotional price, and turns what is
 * typed into one final result. The two content factories reduce either kind of product to the same
 * texts and reference price, so the dialog itself doesn't know which kind it edits. Submitting
 * parses and rounds the amount, then either reports an error, asks for confirmation, or emits the
 * price and finishes. The pending confirmation holds the amount it was asked for and is withdrawn
 * as soon as the user edits the field. A shared done flag lets through a single outcome, submitted
 * or dismissed.
 */
#include "features/dashboard/presentation/screens/operacional/price_change_dialog.h"

#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/operacional_formatters.h"
#include "features/dashboard/presentation/screens/operacional/money_input.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvex {

const QString PriceChangeDialog::kNotAnAmount =
    QStringLiteral("Informe um valor em reais, por exemplo 12,90.");
const QString PriceChangeDialog::kNotPositive =
    QStringLiteral("O novo preço deve ser maior que zero.");

// The values fill the struct by position. Title, product name and field label are all QString, so
// swapping them would still compile.
PriceDialogContent PriceDialogContent::regular(const StoreProductPrice &product,
                                               const StorePrices &store)
{
    return {QStringLiteral("Alterar preço"),
            product.productName,
            {QStringLiteral("Código: ") + product.productCode,
             QStringLiteral("Filial: ") + store.storeName},
            QStringLiteral("Novo preço"),
            product.currentPrice};
}

// The promotion's price becomes the reference price here, so the prefilled amount, the "Atual"
// line and the confirmation check all compare with it, not with the product's regular price.
PriceDialogContent PriceDialogContent::promotional(const PromotionProduct &product,
                                                   const PricePromotion &promotion)
{
    return {QStringLiteral("Alterar preço promocional"),
            product.productName,
            {QStringLiteral("Código: ") + product.productCode,
             QStringLiteral("Promoção: ") + promotion.description,
             QStringLiteral("Filial: ") + promotion.storeName},
            QStringLiteral("Novo preço promocional"),
            product.promotionPrice};
}

PriceChangeDialog::PriceChangeDialog(const PriceDialogContent &content,
                                     QWidget *host,
                                     QObject &owner)
    : OverlayDialog(host, 520, owner)
    , m_currentPrice(content.currentPrice)
    , m_field(new QLineEdit(panel()))
    , m_error(new QLabel(panel()))
    , m_question(new QLabel(panel()))
    , m_cancel(new QPushButton(QStringLiteral("Cancelar"), panel()))
    , m_send(
          new GradientButton(QStringLiteral("send"), QStringLiteral("Enviar alteração"), panel()))
{
    setObjectName(QStringLiteral("priceChangeDialog"));
    setTitle(content.title);

    auto *product = new QLabel(content.productName, panel());
    product->setObjectName(QStringLiteral("priceDialogProduct"));
    // Names come from data; without this, QLabel's automatic detection could render one containing
    // markup as rich text.
    product->setTextFormat(Qt::PlainText);
    product->setProperty("role", QStringLiteral("dialogTitle"));
    product->setFont(AppTheme::font(typeSize::cardTitle, QFont::Bold));
    product->setWordWrap(true);
    bodyLayout()->addWidget(product);
    for (const QString &line : content.lines) {
        auto *label = new QLabel(line, panel());
        label->setObjectName(QStringLiteral("priceDialogLine"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setStyleSheet(themed(QStringLiteral("color: {slate};")));
        bodyLayout()->addWidget(label);
    }
    bodyLayout()->addSpacing(4);

    auto *label = new QLabel(content.fieldLabel, panel());
    label->setObjectName(QStringLiteral("priceFieldLabel"));
    label->setStyleSheet(themed(QStringLiteral("font-weight: 500; color: {darkTeal};")));
    label->setBuddy(m_field);
    bodyLayout()->addWidget(label);
    m_field->setObjectName(QStringLiteral("priceField"));
    m_field->setAccessibleName(content.fieldLabel);
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The currency prefix is a label laid over the field, not part of its text, so parsing sees
    // the amount alone.
    auto *prefix = new QLabel(QStringLiteral("R$ "), m_field);
    prefix->setObjectName(QStringLiteral("priceFieldPrefix"));
    prefix->setStyleSheet(
        themed(QStringLiteral("color: {slate}; font-weight: 600; background: transparent;")));
    // Measured after the prefix gets its style sheet, since the heavier weight affects its width;
    // the margin keeps the typed text clear of it.
    m_field->setTextMargins(prefix->sizeHint().width() + 2, 0, 0, 0);
    m_field->setText(operacional::moneyFieldText(content.currentPrice));
    m_field->setMinimumHeight(44);
    bodyLayout()->addWidget(m_field);
    // Kept in the middle of the field at whatever height the theme gives it,
    // on the line of the amount.
    auto *inside = new QHBoxLayout(m_field);
    inside->setContentsMargins(12, 0, 0, 0);
    inside->addWidget(prefix, 0, Qt::AlignVCenter);
    inside->addStretch(1);
    auto *current = new QLabel(
        QStringLiteral("Atual: ") + operacional::formatCurrency(content.currentPrice), panel());
    current->setObjectName(QStringLiteral("priceDialogCurrent"));
    current->setStyleSheet(themed(QStringLiteral("color: {slate}; font-size: 12px;")));
    bodyLayout()->addWidget(current);
    m_error->setObjectName(QStringLiteral("priceFieldError"));
    m_error->setTextFormat(Qt::PlainText); // may hold the service's message
    m_error->setProperty("role", QStringLiteral("fieldError"));
    m_error->setWordWrap(true);
    m_error->hide();
    bodyLayout()->addWidget(m_error);
    m_question->setObjectName(QStringLiteral("priceConfirmQuestion"));
    m_question->setTextFormat(Qt::PlainText);
    m_question->setWordWrap(true);
    m_question->setStyleSheet(themed(QStringLiteral("color: {darkTeal}; font-weight: 700;")));
    m_question->hide();
    bodyLayout()->addWidget(m_question);

    m_cancel->setObjectName(QStringLiteral("priceDialogCancel"));
    m_cancel->setProperty("flat", true);
    m_send->setObjectName(QStringLiteral("priceDialogSend"));
    m_send->setFixedHeight(44);
    m_send->setMinimumWidth(176);
    actionsLayout()->addWidget(m_cancel);
    actionsLayout()->addWidget(m_send);

    connect(m_cancel, &QPushButton::clicked, this, &PriceChangeDialog::_cancel);
    connect(m_send, &QAbstractButton::clicked, this, &PriceChangeDialog::_submit);
    connect(m_field, &QLineEdit::returnPressed, this, &PriceChangeDialog::_submit);
    // textEdited fires for the user's edits but not for setText(), so filling the field from code
    // neither withdraws a question nor clears an error.
    connect(m_field, &QLineEdit::textEdited, this, [this] {
        _stopConfirming();
        if (!m_error->isHidden()) {
            m_error->hide();
            m_field->setProperty("invalid", false);
            // A style sheet rule that depends on a dynamic property isn't re-evaluated when the
            // property changes, so the field is polished again.
            m_field->style()->polish(m_field);
        }
    });
    connect(this, &OverlayDialog::outsideClicked, this, &PriceChangeDialog::_dismiss);
    connect(this, &OverlayDialog::escapePressed, this, &PriceChangeDialog::_dismiss);
}

// Runs for both the button and Enter, and also serves as the confirming step. Refused input leaves
// the dialog open with its text untouched.
void PriceChangeDialog::_submit()
{
    if (m_done)
        return;
    const std::optional<double> typed = operacional::parseMoney(m_field->text());
    // Rounding comes before the sign check, so an amount that rounds to zero cents is refused as
    // not positive instead of being sent as 0,00.
    const std::optional<double> price =
        typed ? std::optional(operacional::roundedToCents(*typed)) : std::nullopt;
    if (!price || *price <= 0) {
        _stopConfirming();
        m_error->setText(price ? kNotPositive : kNotAnAmount);
        m_error->show();
        m_field->setProperty("invalid", true);
        m_field->style()->polish(m_field);
        m_field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Passes on the second submit of the same amount. If 1,29 needs confirming, the first Enter
    // stores 1.29 and asks; the next parses to the same 1.29, skips the question and sends. A
    // different amount is checked afresh.
    if (m_confirming != price && operacional::priceNeedsConfirmation(*price, m_currentPrice)) {
        _askToConfirm(*price);
        return;
    }
    // Set before emitting, so a slot that leads back into submit or dismiss can't produce a second
    // outcome.
    m_done = true;
    emit submitted(*price);
    finish();
}

// Stays in the same dialog: the amount is remembered, the send button becomes "Confirmar", and
// focus returns to the field so that Enter confirms.
void PriceChangeDialog::_askToConfirm(double price)
{
    m_confirming = price;
    m_question->setText(operacional::priceConfirmationQuestion(price, m_currentPrice));
    m_question->show();
    m_send->setText(QStringLiteral("Confirmar"));
    m_field->setFocus(Qt::OtherFocusReason);
}

// Restores the button's first label along with the state; does nothing when no question is open,
// so callers needn't check.
void PriceChangeDialog::_stopConfirming()
{
    if (!m_confirming)
        return;
    m_confirming.reset();
    m_question->hide();
    m_send->setText(QStringLiteral("Enviar alteração"));
}

// With a question open, the button only takes the question back, and a second press closes the
// dialog. Esc and outside clicks go straight to _dismiss() and close it even then.
void PriceChangeDialog::_cancel()
{
    if (!m_confirming) {
        _dismiss();
        return;
    }
    // Back to the amount, selected, to be typed again.
    _stopConfirming();
    m_field->selectAll();
    m_field->setFocus(Qt::OtherFocusReason);
}

void PriceChangeDialog::_dismiss()
{
    if (m_done)
        return;
    m_done = true;
    emit dismissed();
    finish();
}

} // namespace orvex
