// The totals pass: the value lines written by the value-line pass become the
// field and office sums of each priced section, the lines of the
// percentage-of-estimate sections compound on the collection's running
// totals, and the estimate gets its expertise, single tax, VAT and full sum.
// Every money amount is rounded to kopecks with RoundHalfUp, and only where
// the rules say so.

#include "calc/calculation.h"

#include "core/rounding.h"
#include "core/text_functions.h"
#include "script/script_error.h"

#include <algorithm>
#include <cmath>

namespace velta::calc {

namespace {

// Patterns for FormatFloatShort in the text of lines: amounts with two decimals, coefficients with
// three, parameters with six.
const QString k2 = QStringLiteral("0.00");
const QString k3 = QStringLiteral("0.000");
const QString k6 = QStringLiteral("0.000000");

QString ffs(const QString& pattern, double value) {
    return core::FormatFloatShort(pattern, value);
}

// Rounds half up to hundredths (the -2 digit place), e.g. 1000 / 3 = 333.333… becomes 333.33.
double money(double x) {
    return core::RoundHalfUp(x, -2);
}

// Lines as the stored query reads them: by kind, then as stored.
std::vector<CostValue*> orderedLines(CostLnk& section) {
    // Pointers into section.values, valid only while that container is not resized; the stable
    // sort keeps the stored order among lines of the same kind.
    std::vector<CostValue*> out;
    out.reserve(section.values.size());
    for (auto& v : section.values)
        out.push_back(&v);
    std::stable_sort(out.begin(), out.end(),
                     [](const CostValue* x, const CostValue* y) { return x->idTypeValue < y->idTypeValue; });
    return out;
}

// A CalcError passes through unchanged; script and standard errors become a CalcError naming the
// formula and the section; an infinite or NaN result is refused, so no sum is built on it.
double evaluate(const CalcContext& context, const QString& formula, const CostLnk& section) {
    double result = 0;
    try {
        result = context.evaluate(formula);
    } catch (const CalcError&) {
        throw;
    } catch (const script::ScriptError& e) {
        throw CalcError(QStringLiteral("Помилка у формулі \"%1\" розділу \"%2\": %3")
                            .arg(formula, section.name, e.message()));
    } catch (const std::exception& e) {
        throw CalcError(QStringLiteral("Помилка у формулі \"%1\" розділу \"%2\": %3")
                            .arg(formula, section.name, QString::fromUtf8(e.what())));
    }
    if (!std::isfinite(result))
        throw CalcError(
            QStringLiteral("Формула \"%1\" розділу \"%2\" не дає числа").arg(formula, section.name));
    return result;
}

// Every number the pass stores is checked before anything is stored: a huge
// coefficient or price overflows to infinity, and infinity less infinity is
// NaN; the database would keep either as if it were money. A money amount
// must also stay within what a double column holds to the kopeck.
constexpr double kMaxMoney = 9007199254740992.0 / 100; // 2^53 kopecks

// The message names the place, the column and the value with 15 significant digits.
[[noreturn]] void notStorable(const QString& where, const char* column, double value, const QString& why) {
    // One arg() call, so a '%' in a section's name stays text.
    throw CalcError(QStringLiteral("%1: %2 = %3 — %4; розрахунок не збережено.")
                        .arg(where, QLatin1String(column), QString::number(value, 'g', 15), why));
}

void checkNumber(double value, const QString& where, const char* column) {
    if (!std::isfinite(value))
        notStorable(where, column, value, QStringLiteral("не число"));
}

// A money amount must be finite and at most 2^53 / 100, about 9.007e13, in absolute value.
void checkMoney(double value, const QString& where, const char* column) {
    checkNumber(value, where, column);
    if (std::fabs(value) > kMaxMoney)
        notStorable(where, column, value,
                    QStringLiteral("більше, ніж база даних зберігає з точністю до копійки (%1)")
                        .arg(QString::number(kMaxMoney, 'f', 2)));
}

// An empty optional passes, since it is stored as NULL.
void checkMoney(const std::optional<double>& value, const QString& where, const char* column) {
    if (value)
        checkMoney(*value, where, column);
}

void checkNumber(const std::optional<double>& value, const QString& where, const char* column) {
    if (value)
        checkNumber(*value, where, column);
}

QString sectionPlace(const CostLnk& section) {
    return QStringLiteral("Розділ «%1»").arg(section.name);
}

// Whole percent, an exact half to the even neighbour, as a share.
double share(const std::optional<double>& percent) {
    // For example 12.5 gives 12, then 0.12; 13.5 gives 14, then 0.14; an empty percent gives 0.
    return core::RoundHalfEven(percent.value_or(0)) / 100;
}

// Running sums of one collection: sf field, sc office, s the whole sum, da and db days. Priced
// sections add to them, and percentage sections then compound on them.
struct Totals {
    double sf = 0, sc = 0, s = 0, da = 0, db = 0;
};

// Walks the lines in kind order: price lines set aa and bb, coefficient lines multiply ka and kb
// (code 0 both, 1 the A side only, 2 the B side only), and x collects addends. Pieces of text are
// gathered in ta, tb, tk and tp for the section's calculation.
void pricedSection(CostLnk& section, Totals& t, const CalcContext& context) {
    double aa = 0, bb = 0, x = 0, ka = 1, kb = 1, ma = 0, mb = 0;
    QString ta, tb, tk, tp;
    for (CostValue* line : orderedLines(section)) {
        QString l;
        const int code = line->idTypeCalc;
        const bool hasFormula = !line->formula.isEmpty();
        // aa and bb are assigned, not added, so when several lines carry a price on the same side
        // the last one in order decides.
        if (line->a > 0 || line->b > 0) {
            // A price line: its Kof of 1 is not a coefficient of the section.
            if (line->a > 0) {
                const QString pa = ffs(k2, line->a) + QLatin1Char('*') + ffs(k6, line->paramA);
                l = QStringLiteral("А = ") + pa;
                ta += pa;
                aa = line->a * line->paramA;
            }
            if (line->a > 0 && line->b > 0)
                l += QStringLiteral("; ");
            if (line->b > 0) {
                const QString pb = ffs(k2, line->b) + QLatin1Char('*') + ffs(k6, line->paramB);
                l += QStringLiteral("В = ") + pb;
                tb += pb;
                bb = line->b * line->paramB;
            }
        } else if (hasFormula && line->kof > 0) {
            const double k = line->kof;
            const double f = evaluate(context, line->formula, section);
            if (code == 0 || code == 1) {
                ka *= k;
                x += f;
            }
            if (code == 0 || code == 2) {
                kb *= k;
                x += f;
            }
            const QString piece = QLatin1Char('*') + ffs(k3, line->kof) + QLatin1Char('+') + line->formula;
            if (code == 0) {
                l += QStringLiteral("Кав х");
                // The text so far is wrapped in parentheses so that the appended piece reads as
                // applying to all of it.
                tk = QLatin1Char('(') + tk + piece + QLatin1Char(')');
            } else if (code == 1) {
                l += QStringLiteral("Ка х");
                ta = QLatin1Char('(') + ta + piece + QLatin1Char(')');
            } else if (code == 2) {
                l += QStringLiteral("Кв х");
                tb = QLatin1Char('(') + tb + piece + QLatin1Char(')');
            }
            l += QLatin1Char(' ') + ffs(k3, line->kof) + QStringLiteral(" + (") + line->formula +
                 QLatin1Char(')');
        } else {
            // Otherwise the formula's value, or Kof when there is no formula, is the factor; code
            // 3 adds it to x instead. A Kof of 0 without a formula therefore zeroes the
            // coefficients of its side.
            const double k = hasFormula ? evaluate(context, line->formula, section) : line->kof;
            if (code == 0 || code == 1)
                ka *= k;
            if (code == 0 || code == 2)
                kb *= k;
            if (code == 3)
                x += k;
            const QString shown = hasFormula ? line->formula : ffs(k3, line->kof);
            const QString factor =
                hasFormula ? QStringLiteral("*(") + shown + QLatin1Char(')') : QLatin1Char('*') + shown;
            if (code == 0) {
                l += QStringLiteral("Кав х");
                tk += factor;
            } else if (code == 1) {
                l += QStringLiteral("Ка х");
                ta += factor;
            } else if (code == 2) {
                l += QStringLiteral("Кв х");
                tb += factor;
            } else if (code == 3) {
                l += QStringLiteral("Ц +");
                tp += QLatin1Char('+') + shown;
            }
            l += QStringLiteral(" (") + shown + QLatin1Char(')');
        }
        // The description keeps at most 100 characters; sumValue is cleared because priced lines
        // carry no sum of their own.
        line->description = l.left(100);
        line->sumValue.reset();
        // Per-day amount, taken from the last line with days: a = 1000 over 3 days gives 333.33.
        if (line->daysA > 0)
            ma = money(line->a / line->daysA);
        if (line->daysB > 0)
            mb = money(line->b / line->daysB);
    }

    // All shares stay 0 when the catalogue lacks the section.
    double pf = 0, pc = 0, pf2 = 0, pc2 = 0;
    if (const ServiceList* cs = context.catalogue.section(section.idServiceList)) {
        pf = share(cs->perField);
        pc = share(cs->perCameral);
        pf2 = share(cs->perField2);
        pc2 = share(cs->perCameral2);
    }
    double sumField, sumCameral;
    // With any share set, both prices are split by the shares: aa·ka = 1000 with field 60% and
    // office 40% and no B price gives 600 and 400. Without shares, A is all field and B all
    // office.
    if (pf > 0 || pc > 0 || pf2 > 0 || pc2 > 0) {
        sumField = money(aa * ka * pf + bb * kb * pf2);
        sumCameral = money(aa * ka * pc + bb * kb * pc2);
    } else {
        sumField = money(aa * ka);
        sumCameral = money(bb * kb);
    }
    // The addends go to the field sum when there is an A price, otherwise to the office sum.
    if (aa > 0)
        sumField += money(x);
    else
        sumCameral += money(x);

    QString calculation;
    if (aa > 0 && bb > 0)
        calculation = QLatin1Char('(') + ta + QStringLiteral(" +") + tb + QLatin1Char(')');
    else if (aa > 0)
        calculation = ta;
    else
        calculation = tb;
    calculation += tk + tp;

    section.sumField = sumField;
    section.sumCameral = sumCameral;
    section.sum = sumField + sumCameral;
    section.calculation = calculation.left(250);
    section.kofDaysA = ma;
    section.kofDaysB = mb;
    // Days are the sum over the per-day amount, kept only when both are positive: 1000 / 333.33
    // gives about 3.0000.
    section.daysA = sumField > 0 && ma > 0 ? std::optional(sumField / ma) : std::nullopt;
    section.daysB = sumCameral > 0 && mb > 0 ? std::optional(sumCameral / mb) : std::nullopt;
    section.state.dirty = true;

    const QString where = sectionPlace(section);
    // Any stored value that is not finite, or a money amount out of range, throws a CalcError
    // naming the section and the column.
    checkMoney(section.sumField, where, "Sum_Field");
    checkMoney(section.sumCameral, where, "Sum_Cameral");
    checkMoney(section.sum, where, "Sum");
    checkNumber(section.kofDaysA, where, "KofDaysA");
    checkNumber(section.kofDaysB, where, "KofDaysB");
    checkNumber(section.daysA, where, "DaysA");
    checkNumber(section.daysB, where, "DaysB");

    // These totals are the bases that the collection's percentage sections use next.
    t.sf += sumField;
    t.sc += sumCameral;
    t.s += *section.sum;
    t.da += section.daysA.value_or(0);
    t.db += section.daysB.value_or(0);
}

// Each line's amount z is added into the running totals before the next line, so a later line's
// base includes the earlier lines.
void percentageSection(CostLnk& section, Totals& t, const CalcContext& context) {
    double kt = 1, ka = 1, kb = 1, gf = 0, gc = 0;
    for (CostValue* line : orderedLines(section)) {
        double z = 0, za = 0, zb = 0;
        const TypeParameter* kind =
            line->idTypeParameter ? context.catalogue.parameterKind(line->idTypeParameter) : nullptr;
        if (kind)
            line->description = kind->name.left(100);
        const bool hasFormula = !line->formula.isEmpty();
        const int code = line->idTypeCalc;
        double k;
        QString l;
        // With a formula and a Kof of 0, the formula gives the coefficient; otherwise Kof is the
        // coefficient.
        if (hasFormula && line->kof == 0) {
            k = evaluate(context, line->formula, section);
            l = line->formula + QLatin1Char('=') + ffs(k3, k);
        } else {
            k = line->kof;
            l = ffs(k3, line->kof);
        }
        const int typeKof = line->idTypeKof.value_or(0);
        // Codes 5 to 8 take a percentage of one running total: 5 field, 6 office, 7 days A,
        // otherwise days B. Codes 5 and 7 count on the field side, 6 and 8 on the office side; sf
        // 1000 with k 0.1 and code 5 gives 100.
        if (code >= 5 && code <= 8) {
            const QString w = hasFormula ? line->formula : ffs(k3, line->kof);
            const double base = code == 5 ? t.sf : code == 6 ? t.sc : code == 7 ? t.da : t.db;
            l = ffs(k2, t.s) + QLatin1Char('+') + ffs(k2, base) + QLatin1Char('*') + w;
            if (code == 5 || code == 7)
                za = money(base * k);
            else
                zb = money(base * k);
            z = za + zb;
        } else if (code == 0 || (code == 3 && typeKof == 0)) {
            za = money((k - 1) * t.sf);
            zb = money((k - 1) * t.sc);
            z = std::fabs(t.s - (t.sf + t.sc)) < 0.001 ? za + zb : money(t.s * (k - 1));
            if (k > 0) {
                const QString trimmed = line->formula.trimmed();
                l = ffs(k2, t.s) + QLatin1Char('*') + (trimmed.isEmpty() ? ffs(k3, k) : trimmed);
            }
            // A formula with a positive Kof adds its value to the field side and to the line's
            // sum.
            if (hasFormula && line->kof > 0) {
                const double f = evaluate(context, line->formula, section);
                za += f;
                z += f;
                l += QLatin1Char('+') + ffs(k2, f);
            }
            // Only positive coefficients enter the section's products; a k of 0 still takes away
            // the whole totals through its k − 1 amount.
            if (k > 0) {
                kt *= k;
                ka *= k;
                kb *= k;
            }
        } else if (code == 3 && typeKof == 1) {
            l = ffs(k2, t.s) + QLatin1Char('+') + l;
            z = money(k);
            zb += z;
            if (kind)
                if (const TypeUnit* unit = context.catalogue.unit(kind->idTypeUnit.value_or(0)))
                    l += QLatin1Char(' ') + unit->name;
        } else if (code == 1) {
            z = money((k - 1) * t.sf);
            l = (t.sc != 0 ? ffs(k2, t.sc) + QLatin1Char('+') : QString()) + ffs(k2, t.sf) +
                QLatin1Char('*') + ffs(k3, k);
            za += z;
            if (k > 0) {
                kt *= k;
                ka *= k;
            }
        } else if (code == 2) {
            z = money((k - 1) * t.sc);
            l = (t.sf != 0 ? ffs(k2, t.sf) + QLatin1Char('+') : QString()) + ffs(k2, t.sc) +
                QLatin1Char('*') + ffs(k3, k);
            zb += z;
            if (k > 0) {
                kt *= k;
                kb *= k;
            }
        }
        // The line's amounts compound into the collection's totals, while gf and gc collect the
        // section's own sums.
        t.s += z;
        t.sf += za;
        t.sc += zb;
        gf += za;
        gc += zb;
        line->calculation = l.left(100);
        line->sumValue = z;
        checkMoney(z, sectionPlace(section), "SumValue");
    }
    // The section's coefficients are the products of its positive line coefficients; all start at
    // 1.
    section.kofA = ka;
    section.kofB = kb;
    section.kof = kt;
    section.sumField = gf;
    section.sumCameral = gc;
    section.sum = gf + gc;
    section.state.dirty = true;
    const QString where = sectionPlace(section);
    checkNumber(section.kofA, where, "KofA");
    checkNumber(section.kofB, where, "KofB");
    checkNumber(section.kof, where, "Kof");
    checkMoney(section.sumField, where, "Sum_Field");
    checkMoney(section.sumCameral, where, "Sum_Cameral");
    checkMoney(section.sum, where, "Sum");
}

} // namespace

// A flag of "T" switches a rate on, an empty flag follows the setting, and any other value leaves
// it off. Percents become shares, and the expertise minimum is set only when expertise is on.
TaxRates EstimateTaxRates(const Cost& cost, const CalcSettings& settings) {
    auto on = [](const QString& flag, bool setting) {
        return flag == QLatin1String("T") || (flag.isEmpty() && setting);
    };
    TaxRates r;
    if (on(cost.fPDV, settings.vat))
        r.vat = settings.vatPercent / 100;
    if (on(cost.fEDP, settings.singleTax))
        r.singleTax = settings.singleTaxPercent / 100;
    if (on(cost.fExpert, settings.expertise)) {
        r.expertise = settings.expertisePercent / 100;
        r.expertiseMin = settings.expertiseMinSum;
    }
    return r;
}

// Collections are handled in order, each with fresh totals: priced sections first, then the sum
// parameters, then the percentage sections. The collection sums add up to the estimate total, on
// which the taxes then build.
void CalculateTotals(Estimate& estimate, const CalcContext& context) {
    const TaxRates rates = EstimateTaxRates(estimate.cost, context.settings);
    double total = 0;
    for (CostSrv* collection : estimate.orderedCollections()) {
        Totals t;
        const auto sections = estimate.sectionsOf(collection->idService);
        for (CostLnk* s : sections)
            if (s->type() == section_type::Priced)
                pricedSection(*s, t, context);

        // Sum parameters take the priced totals before any percentage line
        // is computed. A variable note's coefficient value on a sum kind is
        // the user's coefficient, not a sum: it keeps what the user typed.
        for (CostLnk* s : sections) {
            if (s->type() != section_type::PercentOfEstimate)
                continue;
            for (CostParam& p : s->params) {
                if (p.idTypeKof.value_or(0) > 0)
                    continue;
                const TypeParameter* kind = context.catalogue.parameterKind(p.idTypeParameter);
                // The kind's value format picks the total; any other format is skipped and the
                // parameter is not marked dirty.
                const int f = kind ? kind->idTypeValue.value_or(0) : 0;
                if (f == format::SumField)
                    p.pValue = t.sf;
                else if (f == format::SumCameral)
                    p.pValue = t.sc;
                else if (f == format::SumEstimate)
                    p.pValue = t.s;
                else
                    continue;
                checkMoney(p.pValue, sectionPlace(*s), "PValue");
                p.state.dirty = true;
            }
        }
        for (CostLnk* s : sections)
            if (s->type() == section_type::PercentOfEstimate)
                percentageSection(*s, t, context);

        // A zero collection sum is stored as NULL.
        collection->summ = t.s != 0 ? std::optional(t.s) : std::nullopt;
        collection->state.dirty = true;
        checkMoney(collection->summ, QStringLiteral("Збірник «%1»").arg(collection->name), "Summ");
        total += t.s;
    }

    double vat = 0;
    // The taxes chain on each other: total 10000 with expertise at 1% and a 500 minimum gives 500,
    // single tax at 5% of 10500 gives 525, VAT at 20% of 11025 gives 2205, and the full sum is
    // 13230. A total of zero or less gets no taxes.
    if (total > 0) {
        double expertise = 0, singleTax = 0;
        if (rates.expertise > 0) {
            expertise = money(total * rates.expertise);
            if (expertise < rates.expertiseMin)
                expertise = rates.expertiseMin;
        }
        if (rates.singleTax > 0)
            singleTax = money(rates.singleTax * (total + expertise));
        if (rates.vat > 0)
            vat = money(rates.vat * (total + expertise + singleTax));
        total += expertise + singleTax + vat;
    }
    // A VAT or full sum of zero or less is stored as NULL.
    estimate.cost.pdv = vat > 0 ? std::optional(vat) : std::nullopt;
    estimate.cost.sumFull = total > 0 ? std::optional(total) : std::nullopt;
    estimate.cost.dirty = true;
    const QString where = QStringLiteral("Кошторис «%1»").arg(estimate.cost.costNumber);
    checkMoney(estimate.cost.pdv, where, "PDV");
    checkMoney(estimate.cost.sumFull, where, "Sum_Full");
}

} // namespace velta::calc
