#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Smoke test of tolvi-sandbox over real HTTP with curl: sign in, read the menu,
# post an invoice and read its details.
# Usage: smoke.sh <tolvi-sandbox binary> <seed json>
set -u

SANDBOX=$1
SEED=$2
DATA=$(mktemp -d)
failures=0
checks=0

cleanup() {
    [ -n "${COPROC_PID:-}" ] && kill -TERM "$COPROC_PID" 2>/dev/null && wait "$COPROC_PID" 2>/dev/null
    rm -rf "$DATA"
}
trap cleanup EXIT

check() { # description, condition result (0 = pass)
    checks=$((checks + 1))
    if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

coproc "$SANDBOX" --port 0 --data "$DATA" --quiet
read -r -t 10 first <&"${COPROC[0]}" || { echo "FAIL sandbox did not start"; exit 1; }
BASE=${first#listening on }
case "$first" in "listening on http://127.0.0.1:"*/) check "announces its address" 0 ;; *) check "announces its address ($first)" 1 ;; esac

# The demo credentials come from the seed file: first cashier.
EMAIL=$(grep -o '"email": *"[^"]*"' "$SEED" | head -1 | sed 's/.*: *"\(.*\)"/\1/')
PASSWORD=$(grep -o '"password": *"[^"]*"' "$SEED" | head -1 | sed 's/.*: *"\(.*\)"/\1/')

# call METHOD PATH [curl args...]: sets STATUS and BODY
call() {
    local method=$1 path=$2
    shift 2
    local out
    out=$(curl -s -H 'Expect:' -X "$method" -w '\n%{http_code}' "$@" "$BASE$path")
    STATUS=${out##*$'\n'}
    BODY=${out%$'\n'*}
}
has() { case "$BODY" in *"$1"*) return 0 ;; *) return 1 ;; esac; }

call POST Token --data-urlencode "username=$EMAIL" --data-urlencode "password=wrong" -d grant_type=password
[ "$STATUS" = 400 ] && has '"error":"invalid_grant"'; check "wrong password answers 400 invalid_grant" $?

call POST Token --data-urlencode "username=$EMAIL" --data-urlencode "password=$PASSWORD" -d grant_type=password
[ "$STATUS" = 200 ] && has '"token_type":"bearer"' && has '".expires":"'; check "sign-in answers a bearer token" $?
TOKEN=$(printf '%s' "$BODY" | sed -n 's/.*"access_token":"\([^"]*\)".*/\1/p')
AUTH="Authorization: Bearer $TOKEN"

call GET "api/POSInvoice/GetPOSDetails?userName=$EMAIL"
[ "$STATUS" = 200 ] && has '"PointOfSaleId":1' && has '"salesPeremtion":{"DiscountTotal"'; check "point-of-sale details without a token" $?

call GET api/Category/GetAllCategories
[ "$STATUS" = 401 ] && has '"Message"'; check "categories without a token answer 401" $?

call GET api/Category/GetAllCategories -H "$AUTH"
[ "$STATUS" = 200 ] && has '"CategoryID":1' && has '"CategoryName":"Grills - مشويات"'; check "categories" $?

call GET "api/Product/GetAllProductsByCategory?categoryId=0&Page=1&ItemsPerPage=150" -H "$AUTH"
count=$(printf '%s' "$BODY" | grep -o '"ProductID":' | wc -l)
[ "$STATUS" = 200 ] && [ "$count" -ge 40 ] && has '"Specifications":[{'; check "all products ($count)" $?
PICTURE=$(printf '%s' "$BODY" | grep -o '"FilePath":"[^"]*"' | head -1 | sed 's/"FilePath":"\(.*\)"/\1/')
[ "$(curl -s -o /dev/null -w '%{http_code} %{content_type}' "$PICTURE")" = "200 image/png" ]; check "product picture served by the sandbox" $?

INVOICE='{"DicountPrecentage":10,"EmployeeID":7,"OfflineNO":"1","CustomerID":0,"PointOfSale":1,
"Comment":"Invoice offline No. 1","ListInvoiceDetailsVM":[{"ProductID":201,"ProductName":"Chicken Shawarma - شاورما دجاج",
"Quantity":2,"Price":17,"TaxID":1,"ProductSpecifications":[{"ProductId":201,"name":"Medium - وسط","price":3,
"SpecificationDetailId":1022}]}],"ListPayment":[{"PaymentMethodId":1,"PaymentMethodName":"Cash","CustomerId":null,
"PointOfSaleIdId":1,"PaymentAmount":35.19}],"NoPointLoyalty":0,"InvoiceDate":"2025-12-15T12:30:45.123",
"totalAfterDiscount":30.6,"Discount":3.4,"totalIncludeTax":35.19,"totalTax":4.59}'
call POST api/POSInvoice/AddNewInvoice -H "$AUTH" -H 'Content-Type: application/json' --data-binary "$INVOICE"
[ "$STATUS" = 200 ] && has '"InvoiceId":1' && has '"InvoiceSerial":"' && has '"msg":"' && has '"totalIncludeTax":35.19' && has '"totalTax":4.59'
check "invoice stored with its totals" $?

call GET "api/POSInvoice/GetAllSalesInvoices?POSId=1" -H "$AUTH"
[ "$STATUS" = 200 ] && has '"InvoiceId":1'; check "invoice listed for its point of sale" $?

call GET "api/POSInvoice/GetInvoiceById?invoiceId=1" -H "$AUTH"
[ "$STATUS" = 200 ] && has '"OrderNumber":"' && has '"BarcodeData":{"Seller":"' && has '"VatNo":"' \
    && has '"CompanyLogo":"data:image/png;base64,' && has '"SubTotalProduct":34.0' && has '"Specifications":[{"Id":1022'
check "invoice details" $?
PAGE=$(printf '%s' "$BODY" | sed -n 's/.*"urlOfInvoice":"\([^"]*\)".*/\1/p')
curl -s "$PAGE" | grep -q 'INV-1-000001'; check "invoice web page" $?

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
