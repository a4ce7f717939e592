// A 4-bit counter with enable and synchronous clear, beside a small state
// machine that raises `found` after the input pattern 1, 1, 0 on `din`.
// Registers start at 0 (their initial values), as flip-flops do in the
// generated simulators.
module counter_fsm (
    input clk,
    input en,
    input clr,
    input din,
    output reg [3:0] count = 4'd0,
    output reg [1:0] state = 2'd0,
    output found
);
    always @(posedge clk) begin
        if (clr)
            count <= 4'd0;
        else if (en)
            count <= count + 4'd1;
        case (state)
            2'd0: state <= din ? 2'd1 : 2'd0;
            2'd1: state <= din ? 2'd2 : 2'd0;
            2'd2: state <= din ? 2'd2 : 2'd3;
            default: state <= din ? 2'd1 : 2'd0;
        endcase
    end
    assign found = state == 2'd3;
endmodule
